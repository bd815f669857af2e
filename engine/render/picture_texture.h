#pragma once
// A texture made from one picture file named by its game path, for pictures
// the player's own files keep beside them (a save's or a design's
// thumbnail): read from that file alone, never found by name in the texture
// folders, and refused quietly when it is missing or cannot be decoded.
class Texture;

// An unnamed 2-D texture with one reference for the caller (give it back
// with TextureManager::release); null when the file cannot be used.
Texture* load_picture_texture(const char* game_path);
