#pragma once
// How particles and billboards reach the texture manager: a 2-D texture by
// name with one reference for the caller, and the reference given back.
class Texture;

Texture* load_effect_texture(const char* name);
void release_effect_texture(Texture* texture);
