#pragma once
// Folder and file helpers over game paths (below the game root, "\"
// separators, folders ending in a backslash): the photo albums, the web album
// and the saved games' photo folders move files with them. Failures are
// silent; the copy and the removal answer whether they worked.

// One folder; its parent must exist. An existing folder is left as it is.
void create_folder(const char* path);
// Every file of the source folder matching `pattern` (null: "*.*") copied to
// the same name in the target folder, replacing what is there. No recursion:
// a subfolder is not copied.
void copy_folder_files(const char* source_folder, const char* target_folder, const char* pattern);
// Removes the folder's files, then the folder when it is empty by then: a
// folder holding a subfolder keeps it and the subfolder.
void delete_folder(const char* folder);
// A plain file copied over the target (which is replaced only once the copy
// is complete); false for a missing source, a folder or a link.
bool copy_file(const char* source, const char* target);
// Deletes a file or a link itself (never what the link points at); false for
// a folder or a missing name.
bool remove_file(const char* path);
// copy_file, then remove_file of the source.
void move_file(const char* source, const char* target);
// Two entries that start with a terminated name (a FileListEntry), compared
// without ASCII case, whatever the locale: negative, zero or positive.
int compare_names_nocase(const void* a, const void* b);
