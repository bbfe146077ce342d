#pragma once
// Pictures drawn in code, made once under a key and then shared: the same Sprite comes back for
// the same key. Safe to call from several threads (a picture may be drawn on a worker); the
// cache itself knows nothing of what the keys mean.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

namespace eng::art {

// The picture under `key`, made by `make` the first time it is asked for. Should two threads
// make the same picture at once, the first one stored is the one everybody gets.
Sprite Cached(const std::string& key, const std::function<Sprite()>& make);

// Forgets every cached picture and glyph (sprites still held elsewhere stay valid). Call before
// Fonts::CloseAll at shutdown.
void ClearPictures();
std::size_t cachedPictureCount();

}  // namespace eng::art
