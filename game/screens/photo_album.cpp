/*
 * Defines the global photo_album object that its header declares extern.
 */
#include "game/screens/photo_album.h"

PhotoAlbum photo_album;
