#pragma once
// Files the kit makes through the engine's own writers: the engine writes
// below its game root, so the root points at a scratch folder for the call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace datakit {

// Runs `write` with the game root at `scratch` (made first, removed after)
// and returns the file `name` (a path below the scratch folder) it wrote;
// throws when `write` fails.
std::vector<std::uint8_t> written_by_engine(const std::filesystem::path& scratch, const std::string& name,
                                            const std::function<bool()>& write);

// A new, empty folder below the system's temporary folder.
std::filesystem::path unique_scratch_folder();

}  // namespace datakit
