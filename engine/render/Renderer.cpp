#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#ifdef __linux__
#include <unistd.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Program.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DieMesh.h"
#include "engine/render/Fonts.h"
#include "engine/render/Gui.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/ReadableGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLabel.h"
#include "engine/save/FileIo.h"

namespace eng {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Edges of a die are drawn this dark, so the cube's silhouette and folds read at any shading.
constexpr Color kDieEdge{0.07f, 0.07f, 0.09f, 1};
constexpr float kDieEdgeWidth = 0.045f;  // of the edge length

// A text's point size is capped so a huge label cannot ask for a giant surface; beyond it the
// texture is stretched instead.
constexpr int kMinPointSize = 4, kMaxPointSize = 400;

int PointSizeFor(float lineHeightPixels) {
  int pt = static_cast<int>(std::lround(lineHeightPixels / Fonts::LineHeightPerPoint()));
  return std::clamp(pt, kMinPointSize, kMaxPointSize);
}

int OutlineFor(int pointSize) { return std::max(1, static_cast<int>(std::lround(pointSize / 14.0f))); }

bool EveryPixelOpaque(SDL_Surface* s) {
  if (SDL_HasColorKey(s)) return false;  // its texture turns the key colour transparent
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 amask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) return false;
  }
  return true;
}

// Destroys the image's textures (they belong to one renderer) and forgets them.
void DropTextures(Image& image) {
  if (image.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(image.texture));
  if (image.stretched) SDL_DestroyTexture(static_cast<SDL_Texture*>(image.stretched));
  image.texture = image.stretched = image.textureOwner = nullptr;
  image.stretchedWidth = image.stretchedHeight = image.askedWidth = image.askedHeight = 0;
}

// Whether the GL driver would have a GPU to draw with. Without one it rasterizes on the CPU
// through a shader compiler that alone keeps 60-110 MiB resident, no faster than SDL's own
// software back end, which hands the frame straight to the window (X11 shared memory).
bool GpuAvailable() {
#ifdef __linux__
  for (int minor = 128; minor < 192; ++minor) {
    const std::string node = "/dev/dri/renderD" + std::to_string(minor);
    if (access(node.c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

bool Inside(const SDL_Rect& r, const SDL_Rect& bounds) {
  return r.x >= bounds.x && r.y >= bounds.y && r.x + r.w <= bounds.x + bounds.w && r.y + r.h <= bounds.y + bounds.h;
}

// The rectangles around what changed merge into one where they touch; beyond this many, or when
// they cover more than half the output, the frame is drawn whole.
constexpr std::size_t kMostDamageRects = 8;
// Pixels added around a quad's corners: the edge pixels a rasterizer may touch.
constexpr int kDamageMargin = 2;

}  // namespace

struct Renderer::Op {
  SDL_Vertex v[4];
  SDL_Texture* texture;
  SDL_BlendMode blend;  // the texture's, as it was when listed
  bool field;           // clipped to the field
  bool stretched;       // SDL draws it as a stretched copy, which a clip rectangle resamples
  Area bounds;          // the pixels it may touch

  bool Same(const Op& o) const {
    return texture == o.texture && blend == o.blend && field == o.field && std::memcmp(v, o.v, sizeof v) == 0;
  }
};

Renderer::Renderer() = default;

std::unique_ptr<Renderer> Renderer::Windowed(const WindowOptions& options) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = std::make_unique<Window>(options);
  if (!r->window_->ok()) return nullptr;
  // SDL_RENDER_DRIVER, when set, names the back end whatever the flags say.
  SDL_Renderer* sdl = nullptr;
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !GpuAvailable()) {
    // Present straight to the window, not through a GL texture (which would load the driver).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl = SDL_CreateRenderer(r->window_->sdl(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl) sdl = SDL_CreateRenderer(r->window_->sdl(), -1, SDL_RENDERER_ACCELERATED);
  if (!sdl) {
    std::fprintf(stderr, "%s: no accelerated renderer (%s); drawing in software\n", ProgramName(), SDL_GetError());
    sdl = SDL_CreateRenderer(r->window_->sdl(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl) {
    std::fprintf(stderr, "%s: cannot make a renderer: %s\n", ProgramName(), SDL_GetError());
    return nullptr;
  }
  if (!r->Init(sdl)) return nullptr;
  r->redrawOnlyChanges_ = true;
  r->window_->UpdateCamera();
  return r;
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
  assert(width > 0 && height > 0);
  std::unique_ptr<Renderer> r(new Renderer());
  r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!r->target_) {
    std::fprintf(stderr, "%s: cannot make a %dx%d offscreen picture: %s\n", ProgramName(), width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(r->target_);
  if (!sdl) {
    std::fprintf(stderr, "%s: cannot make an offscreen renderer: %s\n", ProgramName(), SDL_GetError());
    return nullptr;
  }
  if (!r->Init(sdl)) return nullptr;
  Camera::main().SetWindowSize(width, height);
  return r;
}

bool Renderer::Init(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  text_ = std::make_unique<TextCache>(renderer_);
  items_.reserve(256);
  ops_.reserve(1024);
  lastOps_.reserve(1024);
  damage_.reserve(kMostDamageRects + 1);
  made_.reserve(64);
  retired_.reserve(8);
  return true;
}

Renderer::~Renderer() {
  // Textures die with their renderer; clear the images' handles so none points at a dead one.
  for (auto& weak : textured_)
    if (auto image = weak.lock(); image && image->textureOwner == renderer_) DropTextures(*image);
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  // window_ goes last, after the renderer it carries.
}

void Renderer::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

SDL_Texture* Renderer::TextureOf(const Sprite& sprite) {
  Image& image = *sprite;
  image.drawnAtMs = frameMs_;
  if (image.texture && image.textureOwner == renderer_) return static_cast<SDL_Texture*>(image.texture);
  if (image.width() <= 0 || image.height() <= 0) return nullptr;
  std::unique_lock<std::mutex> hold(Image::PixelsLock());
  // Freed once a window held them, or set aside before it was shown: read back or drawn again
  // for this renderer.
  Sprite again;
  if (!image.surface() && image.redraw) {
    hold.unlock();
    again = image.redraw();
    hold.lock();
  }
  SDL_Surface* pixels = image.surface() ? image.surface() : again ? again->surface() : nullptr;
  if (!pixels) return nullptr;
  // A texture of another renderer that is still alive (every renderer clears its own on exit).
  DropTextures(image);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!t) {
    std::fprintf(stderr, "%s: cannot make a texture of a %dx%d picture: %s\n", ProgramName(), image.width(), image.height(),
                 SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  made_.push_back(t);
  image.texture = t;
  image.textureOwner = renderer_;
  image.opaque = EveryPixelOpaque(pixels);
  // The GL driver keeps its own copy of the pixels; the software back end stretches from ours.
  if (window_ && !software_) image.FreePixels();
  else if (again) image.AdoptPixels(*again);
  if (textured_.size() == textured_.capacity())
    std::erase_if(textured_, [](const std::weak_ptr<Image>& w) { return w.expired(); });
  textured_.push_back(sprite);
  return t;
}

void Renderer::DropIdleTextures() {
  if (frameMs_ - lastIdleCheckMs_ < kIdleCheckMs) return;
  lastIdleCheckMs_ = frameMs_;
  std::lock_guard<std::mutex> hold(Image::PixelsLock());
  for (auto& weak : textured_)
    if (auto image = weak.lock(); image && image->textureOwner == renderer_ && image->quickToRedraw &&
                                  frameMs_ - image->drawnAtMs > kIdleTextureMs) {
      DropTextures(*image);
      image->FreePixels();
    }
  std::erase_if(textured_, [this](const std::weak_ptr<Image>& w) {
    auto image = w.lock();
    return !image || image->textureOwner != renderer_;
  });
}

SDL_Texture* Renderer::TextureOf(const Sprite& sprite, Color tint) {
  SDL_Texture* t = TextureOf(sprite);
  // Blending a pixel of full alpha gives that pixel: skipping it draws the same picture, and
  // spares the software renderer an intermediate copy and a pass over every covered pixel.
  if (t) SDL_SetTextureBlendMode(t, sprite->opaque && Channel(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* Renderer::StretchedCopy(Image& image, SDL_Texture* texture, const SDL_Rect& at) {
  Uint32 format = 0;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, &format, nullptr, &tw, &th);
  if (at.w <= 0 || at.h <= 0 || (at.w == tw && at.h == th)) return nullptr;
  // SDL fits a stretched copy into the clip rectangle by cutting the source, which samples it
  // differently from stretching it whole; a copy would change such a picture.
  if (!Inside(at, SDL_Rect{clip_.x, clip_.y, clip_.w, clip_.h})) return nullptr;
  SDL_Surface* src = image.surface();
  // The texture must hold the surface's own pixels (no conversion, no colour key made alpha).
  if (!src || src->format->format != format || src->format->BytesPerPixel != 4 || SDL_MUSTLOCK(src) ||
      SDL_HasColorKey(src))
    return nullptr;
  if (image.stretched && image.stretchedWidth == at.w && image.stretchedHeight == at.h)
    return static_cast<SDL_Texture*>(image.stretched);
  // A size seen once may be a frame of a scale tween: stretch it the usual way.
  if (image.askedWidth != at.w || image.askedHeight != at.h) {
    image.askedWidth = at.w;
    image.askedHeight = at.h;
    return nullptr;
  }
  // The same stretch SDL makes of the whole picture before blending it in.
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, format);
  SDL_Texture* copy = nullptr;
  if (scaled && SDL_SoftStretchLinear(src, nullptr, scaled, nullptr) == 0)
    copy = SDL_CreateTextureFromSurface(renderer_, scaled);
  SDL_FreeSurface(scaled);
  if (!copy) return nullptr;
  made_.push_back(copy);
  // A picture drawn at two sizes in one frame may have a quad listed already with the copy.
  if (image.stretched) retired_.push_back(static_cast<SDL_Texture*>(image.stretched));
  image.stretched = copy;
  image.stretchedWidth = at.w;
  image.stretchedHeight = at.h;
  // A window draws the picture from the texture and this copy now; at another size SDL
  // stretches the texture. The offscreen picture keeps its pixels, so every copy is SDL's own.
  if (window_) image.FreePixels();
  return copy;
}

void Renderer::PictureQuad(const std::array<Vec3, 4>& world, Color color, const Sprite& sprite, bool flipX,
                           bool flipY) {
  SDL_Texture* texture = TextureOf(sprite, color);
  if (!texture) return;  // reported when the texture failed
  const std::array<Vec2, 4> p{ToScreen(world[0]), ToScreen(world[1]), ToScreen(world[2]), ToScreen(world[3])};
  // The software back end draws an upright, unflipped quad as a stretched copy of the picture,
  // into the rectangle its corners truncate to.
  if (software_ && !flipX && !flipY && p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x &&
      p[1].x == p[2].x && p[1].x > p[0].x && p[3].y > p[0].y) {
    const SDL_Rect at{static_cast<int>(p[0].x), static_cast<int>(p[0].y), static_cast<int>(p[2].x - p[0].x),
                      static_cast<int>(p[2].y - p[0].y)};
    if (SDL_Texture* copy = StretchedCopy(*sprite, texture, at)) {
      SDL_BlendMode blend;
      SDL_GetTextureBlendMode(texture, &blend);
      SDL_SetTextureBlendMode(copy, blend);
      const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
      const float x1 = static_cast<float>(at.x + at.w), y1 = static_cast<float>(at.y + at.h);
      ScreenQuad({Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}, color, copy);
      return;
    }
  }
  ScreenQuad(p, color, texture, flipX, flipY);
}

// ---- collecting -------------------------------------------------------------------------------

Vec2 Renderer::ToScreen(const Vec3& world) const {
  const Vec2 p = Camera::main().WorldToScreenPoint(world);
  if (drawing_.scale == 1) return p + drawing_.shift;
  return drawing_.pivot + (p - drawing_.pivot) * drawing_.scale + drawing_.shift;
}

// What moves [lo, hi] inside [from, to]; nothing for a span wider than that, left where it is.
static float IntoSpan(float lo, float hi, float from, float to) {
  if (hi - lo >= to - from) return 0.0f;
  return lo < from ? from - lo : hi > to ? to - hi : 0.0f;
}

Renderer::Group Renderer::GroupOf(const ReadableGroup& g, float scale) const {
  const Camera& cam = Camera::main();
  const Transform& t = g.transform();
  Group out{cam.WorldToScreenPoint(t.TransformPoint(Vec3(g.pivot, 0))), scale, {}, true};
  if (g.areaMin.x == g.areaMax.x && g.areaMin.y == g.areaMax.y) return out;
  // The area's screen box as it is, against the field's.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 corner : {g.areaMin, g.areaMax, Vec2{g.areaMin.x, g.areaMax.y}, Vec2{g.areaMax.x, g.areaMin.y}}) {
    const Vec2 p = cam.WorldToScreenPoint(t.TransformPoint(Vec3(corner, 0)));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const Camera::Viewport vp = cam.viewport();
  // It grows only as far as the field's edges let it (what lay in the field stays in it), so it
  // neither leaves the field nor has to move over what lies beside it.
  auto room = [scale](float pivot, float from, float edge) {  // the largest scale keeping `from` inside `edge`
    const float reach = from - pivot, left = edge - pivot;
    return reach * left > 0 && std::fabs(reach) > 0.5f ? std::max(1.0f, left / reach) : scale;
  };
  const Vec2 c = out.pivot;
  out.scale = std::min({scale, room(c.x, x0, vp.x), room(c.x, x1, vp.x + vp.w), room(c.y, y0, vp.y),
                        room(c.y, y1, vp.y + vp.h)});
  // A box already past an edge before growing is moved back in whole, where it fits.
  const Vec2 a = c + (Vec2{x0, y0} - c) * out.scale, b = c + (Vec2{x1, y1} - c) * out.scale;
  out.shift = {IntoSpan(a.x, b.x, vp.x, vp.x + vp.w), IntoSpan(a.y, b.y, vp.y, vp.y + vp.h)};
  return out;
}

void Renderer::Collect(const GameObject& obj, int group) {
  if (!obj.activeSelf()) return;
  // The outermost group decides: its factor already brings what is inside to the smallest line.
  if (group < 0)
    if (const auto* g = obj.GetComponent<ReadableGroup>(); g && g->enabled && g->smallestText > 0) {
      const Camera& cam = Camera::main();
      const float scale = std::min(SmallestLine() / (g->smallestText * cam.PixelsPerUnit()), kLargestTextGrowth);
      if (scale > 1) {
        groups_.push_back(GroupOf(*g, scale));
        group = static_cast<int>(groups_.size()) - 1;
      }
    }
  for (const auto& owned : obj.components()) {
    Component* c = owned.get();
    if (!c->Alive()) continue;
    Kind kind;
    int order;
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
      kind = Kind::Sprite, order = s->sortingOrder;
    } else if (auto* t = dynamic_cast<TextLabel*>(c)) {
      kind = Kind::Text, order = t->sortingOrder;
    } else if (auto* l = dynamic_cast<LineRenderer*>(c)) {
      kind = Kind::Line, order = l->sortingOrder;
    } else if (auto* b = dynamic_cast<ProgressBar*>(c)) {
      kind = Kind::Bar, order = b->sortingOrder;
    } else if (auto* d = dynamic_cast<DieMesh*>(c)) {
      for (const auto& f : d->faces)
        if (SpriteRenderer* face = f.get()) dieFaces_.push_back(face);
      kind = Kind::Die, order = d->sortingOrder;
    } else {
      continue;
    }
    if (!c->enabled) continue;
    float z = obj.transform().position().z;
    if (kind == Kind::Line) {
      auto* l = static_cast<LineRenderer*>(c);
      z = l->useWorldSpace ? (l->points[0].z + l->points[1].z) * 0.5f
                           : obj.transform().TransformPoint((l->points[0] + l->points[1]) * 0.5f).z;
    }
    items_.push_back({order, z, c->serial(), kind, c, group});
  }
  for (const auto& child : obj.children()) Collect(*child, group);
}

void Renderer::Draw(Scene& scene) {
  int w, h;
  OutputSize(w, h);
  if (w <= 0 || h <= 0) return;
  Camera& cam = Camera::main();
  if (cam.windowWidth() != w || cam.windowHeight() != h) cam.SetWindowSize(w, h);
  pixelsPerPoint_ = window_ ? window_->PixelsPerPoint() : 1;

  frameMs_ = SDL_GetTicks64();
  items_.clear();
  dieFaces_.clear();
  groups_.clear();
  for (const auto& root : scene.roots()) Collect(*root, -1);
  std::sort(dieFaces_.begin(), dieFaces_.end());
  std::erase_if(items_, [this](const Item& it) {
    return it.kind == Kind::Sprite && std::binary_search(dieFaces_.begin(), dieFaces_.end(),
                                                         static_cast<const SpriteRenderer*>(it.component));
  });
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });

  Camera::Viewport vp = cam.viewport();
  SDL_Rect field{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                 static_cast<int>(std::lround(vp.w)), static_cast<int>(std::lround(vp.h))};
  const SDL_Color bg = ToSdl(clearColor_);
  clip_ = {field.x, field.y, field.w, field.h};
  backdrop_ = {w, h, field.x, field.y, field.w, field.h, bg.r, bg.g, bg.b};

  ops_.clear();
  fieldClip_ = true;
  for (const Item& it : items_) {
    drawing_ = it.group < 0 ? Group{} : groups_[it.group];
    switch (it.kind) {
      case Kind::Sprite: DrawSprite(*static_cast<const SpriteRenderer*>(it.component)); break;
      case Kind::Text: DrawText(*static_cast<const TextLabel*>(it.component)); break;
      case Kind::Line: DrawLine(*static_cast<const LineRenderer*>(it.component)); break;
      case Kind::Bar: DrawBar(*static_cast<const ProgressBar*>(it.component)); break;
      case Kind::Die: DrawDie(*static_cast<const DieMesh*>(it.component)); break;
    }
  }
  drawnItems_ = items_.size();
  drawing_ = {};

  fieldClip_ = false;
  DrawGui();
  Gui::Clear();
  // Drawn before the text cache lets idle entries go and the idle textures are dropped: the
  // listed quads hold their textures.
  Compose();
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
  if (window_) DropIdleTextures();
  text_->EndFrame();
}

void Renderer::Compose() {
  const bool whole = !redrawOnlyChanges_ || !haveLast_ || !(backdrop_ == lastBackdrop_) ||
                     (window_ && window_->TakeRedraw());
  damage_.clear();
  if (!whole) FindDamage();
  // A stretched copy cut by a rectangle would be sampled differently inside it than the rest of
  // it shows: the rectangle grows to take such a quad whole. Not for a quad of a quarter of the
  // output or more (a background SDL stretches): that would redraw every frame whole, for a
  // difference of a shade along the cut.
  for (bool grew = !damage_.empty(); grew && damage_.size() <= kMostDamageRects;) {
    grew = false;
    for (const Op& op : ops_) {
      if (!op.stretched || op.bounds.w <= 0 || op.bounds.h <= 0 ||
          4LL * op.bounds.w * op.bounds.h >= static_cast<long long>(backdrop_.width) * backdrop_.height)
        continue;
      for (const Area& a : damage_) {
        const bool meets = op.bounds.x < a.x + a.w && a.x < op.bounds.x + op.bounds.w && op.bounds.y < a.y + a.h &&
                           a.y < op.bounds.y + op.bounds.h;
        const bool inside = op.bounds.x >= a.x && op.bounds.y >= a.y && op.bounds.x + op.bounds.w <= a.x + a.w &&
                            op.bounds.y + op.bounds.h <= a.y + a.h;
        if (meets && !inside) {
          AddDamage(op.bounds);
          grew = true;
          break;
        }
      }
      if (grew) break;
    }
  }
  made_.clear();
  text_->made.clear();
  long long damaged = 0;
  for (const Area& a : damage_) damaged += static_cast<long long>(a.w) * a.h;
  const long long all = static_cast<long long>(backdrop_.width) * backdrop_.height;
  // A picture the target does not hold (a GPU's buffer after a present) cannot be patched.
  const bool patch = !whole && software_ && damage_.size() <= kMostDamageRects && damaged * 2 <= all;

  if (!whole && damage_.empty()) {
    changed_ = false;
    redrawnPixels_ = 0;
  } else if (patch) {
    for (const Area& a : damage_) {
      PaintBackdrop(&a);
      for (const Op& op : ops_)
        if (op.bounds.x < a.x + a.w && a.x < op.bounds.x + op.bounds.w && op.bounds.y < a.y + a.h &&
            a.y < op.bounds.y + op.bounds.h)
          Replay(op, &a);
    }
    changed_ = true;
    targetHolds_ = true;
    redrawnPixels_ = damaged;
  } else {
    PaintBackdrop(nullptr);
    for (const Op& op : ops_) Replay(op, nullptr);
    changed_ = true;
    targetHolds_ = true;
    redrawnPixels_ = all;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::swap(ops_, lastOps_);
  lastBackdrop_ = backdrop_;
  haveLast_ = true;
}

void Renderer::FindDamage() {
  auto fresh = [this](SDL_Texture* t) {
    return t && (std::find(made_.begin(), made_.end(), t) != made_.end() ||
                 std::find(text_->made.begin(), text_->made.end(), t) != text_->made.end());
  };
  auto same = [&](const Op& now, const Op& before) { return now.Same(before) && !fresh(now.texture); };
  // ops_ is this frame, lastOps_ the one the output shows. Quads that moved in place (a tween, a
  // breathing die) compare one to one; a quad more or fewer compares the common ends.
  if (ops_.size() == lastOps_.size()) {
    for (std::size_t i = 0; i < ops_.size(); ++i)
      if (!same(ops_[i], lastOps_[i])) {
        AddDamage(lastOps_[i].bounds);
        AddDamage(ops_[i].bounds);
      }
    return;
  }
  std::size_t head = 0;
  const std::size_t shorter = std::min(ops_.size(), lastOps_.size());
  while (head < shorter && same(ops_[head], lastOps_[head])) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && same(ops_[ops_.size() - 1 - tail], lastOps_[lastOps_.size() - 1 - tail])) ++tail;
  for (std::size_t i = head; i < lastOps_.size() - tail; ++i) AddDamage(lastOps_[i].bounds);
  for (std::size_t i = head; i < ops_.size() - tail; ++i) AddDamage(ops_[i].bounds);
}

void Renderer::AddDamage(Area a) {
  if (a.w <= 0 || a.h <= 0) return;
  // Merged with every rectangle it touches, and the result again, until it touches none.
  for (std::size_t i = 0; i < damage_.size();) {
    const Area& d = damage_[i];
    if (a.x <= d.x + d.w && d.x <= a.x + a.w && a.y <= d.y + d.h && d.y <= a.y + a.h) {
      const int x0 = std::min(a.x, d.x), y0 = std::min(a.y, d.y);
      const int x1 = std::max(a.x + a.w, d.x + d.w), y1 = std::max(a.y + a.h, d.y + d.h);
      a = {x0, y0, x1 - x0, y1 - y0};
      damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  if (damage_.size() == kMostDamageRects) {  // too scattered to patch: one rectangle round all
    for (const Area& d : damage_) {
      const int x0 = std::min(a.x, d.x), y0 = std::min(a.y, d.y);
      const int x1 = std::max(a.x + a.w, d.x + d.w), y1 = std::max(a.y + a.h, d.y + d.h);
      a = {x0, y0, x1 - x0, y1 - y0};
    }
    damage_.clear();
  }
  damage_.push_back(a);
}

// Bars outside the letterbox are black; the field gets the clear colour.
void Renderer::PaintBackdrop(const Area* within) {
  const SDL_Rect field{backdrop_.fieldX, backdrop_.fieldY, backdrop_.fieldW, backdrop_.fieldH};
  const bool letterboxed = field.x > 0 || field.y > 0;
  // Opaque fills: blending them would cost the software renderer a pass over every pixel.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (within) {
    const SDL_Rect r{within->x, within->y, within->w, within->h};
    SDL_RenderSetClipRect(renderer_, &r);
    if (letterboxed) SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    else SDL_SetRenderDrawColor(renderer_, backdrop_.r, backdrop_.g, backdrop_.b, 255);
    SDL_RenderFillRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (letterboxed) SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    else SDL_SetRenderDrawColor(renderer_, backdrop_.r, backdrop_.g, backdrop_.b, 255);
    SDL_RenderClear(renderer_);
  }
  if (letterboxed) {
    SDL_SetRenderDrawColor(renderer_, backdrop_.r, backdrop_.g, backdrop_.b, 255);
    SDL_RenderFillRect(renderer_, &field);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::Replay(const Op& op, const Area* within) {
  SDL_Rect clip;
  const SDL_Rect field{backdrop_.fieldX, backdrop_.fieldY, backdrop_.fieldW, backdrop_.fieldH};
  if (within) {
    const SDL_Rect r{within->x, within->y, within->w, within->h};
    if (!op.field) clip = r;
    else if (!SDL_IntersectRect(&r, &field, &clip)) return;
    SDL_RenderSetClipRect(renderer_, &clip);
  } else {
    SDL_RenderSetClipRect(renderer_, op.field ? &field : nullptr);
  }
  if (op.texture) SDL_SetTextureBlendMode(op.texture, op.blend);
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, op.texture, op.v, 4, kIndices, 6);
}

void Renderer::SyncToDisplay(int fps) {
  if (!window_ || fps == syncedFps_) return;
  syncedFps_ = fps;
  SDL_DisplayMode mode{};
  const int display = std::max(SDL_GetWindowDisplayIndex(window_->sdl()), 0);
  const bool known = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
  // A driver without vsync says so here and the app's own pacing is all there is.
  SDL_RenderSetVSync(renderer_, known && fps <= mode.refresh_rate ? 1 : 0);
}

void Renderer::Present() {
  if (!window_ || !changed_) return;
  SDL_RenderPresent(renderer_);
  if (!software_) targetHolds_ = false;  // a GPU's back buffer is undefined after a present
}

// ---- primitives -------------------------------------------------------------------------------

void Renderer::ScreenQuad(const std::array<Vec2, 4>& p, Color color, SDL_Texture* texture, bool flipX,
                          bool flipY) {
  float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  const SDL_Vertex v[4] = {
      {{p[0].x, p[0].y}, c, {u0, v0}},
      {{p[1].x, p[1].y}, c, {u1, v0}},
      {{p[2].x, p[2].y}, c, {u1, v1}},
      {{p[3].x, p[3].y}, c, {u0, v1}},
  };
  Op op{{v[0], v[1], v[2], v[3]}, texture, SDL_BLENDMODE_NONE, fieldClip_, false, {}};
  if (texture) {
    SDL_GetTextureBlendMode(texture, &op.blend);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
    op.stretched = upright && (std::fabs(p[1].x - p[0].x - static_cast<float>(tw)) > 0.01f ||
                               std::fabs(p[3].y - p[0].y - static_cast<float>(th)) > 0.01f);
  }
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  // Far outside the output a corner may be huge; what is drawn is within the output anyway.
  const float limit = 1e6f;
  x0 = std::clamp(x0, -limit, limit), x1 = std::clamp(x1, -limit, limit);
  y0 = std::clamp(y0, -limit, limit), y1 = std::clamp(y1, -limit, limit);
  int left = static_cast<int>(std::floor(x0)) - kDamageMargin, top = static_cast<int>(std::floor(y0)) - kDamageMargin;
  int right = static_cast<int>(std::ceil(x1)) + kDamageMargin, bottom = static_cast<int>(std::ceil(y1)) + kDamageMargin;
  if (fieldClip_) {
    left = std::max(left, clip_.x), top = std::max(top, clip_.y);
    right = std::min(right, clip_.x + clip_.w), bottom = std::min(bottom, clip_.y + clip_.h);
  }
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, backdrop_.width), bottom = std::min(bottom, backdrop_.height);
  op.bounds = {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
  ops_.push_back(op);
}

void Renderer::Quad(const std::array<Vec3, 4>& world, Color color, SDL_Texture* texture, bool flipX, bool flipY) {
  ScreenQuad({ToScreen(world[0]), ToScreen(world[1]), ToScreen(world[2]), ToScreen(world[3])},
             color, texture, flipX, flipY);
}

void Renderer::ScreenLine(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = b - a;
  float len = d.Length();
  if (len < 1e-4f || width <= 0) return;
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
  ScreenQuad({a + n, b + n, b - n, a - n}, color, nullptr);
}

// The corners of a rectangle [x0, x1] x [y0, y1] in an object's plane, placed by its transform.
static std::array<Vec3, 4> Place(const Transform& t, float x0, float y0, float x1, float y1, Vec2 offset = {},
                                 float angle = 0) {
  Vec3 s = t.lossyScale();
  Quat r = t.rotation();
  if (angle != 0) r = r * Quat::AngleAxis(angle, {0, 0, 1});
  Vec3 origin = t.position() + Vec3(offset, 0);
  auto at = [&](float x, float y) { return origin + r.Rotate(Vec3{x * s.x, y * s.y, 0}); };
  return {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
}

// ---- components -------------------------------------------------------------------------------

void Renderer::DrawSprite(const SpriteRenderer& s) {
  Vec2 size = s.size;
  if (size.x == 0 && size.y == 0) {
    if (!s.sprite) return;
    size = s.sprite->worldSize();
  }
  size = {size.x * s.scale.x, size.y * s.scale.y};
  auto corners = Place(s.transform(), -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, s.offset, s.angle);
  if (s.sprite)
    PictureQuad(corners, s.color, s.sprite, s.flipX, s.flipY);
  else
    Quad(corners, s.color, nullptr);
}

void Renderer::DrawText(const TextLabel& t) {
  if (t.text.empty() || t.fontSize <= 0) return;
  // Pixels per world unit as this text is drawn (more in an enlarged group).
  const float ppu = Camera::main().PixelsPerUnit() * drawing_.scale;
  // Text in a grown group is as large as the group makes it: grown alone it would leave the group.
  const float growth = drawing_.grouped ? 1 : kLargestTextGrowth;
  const float lineHeight = std::clamp(SmallestLine(), t.fontSize * ppu, t.fontSize * ppu * growth);
  TextCache::Style style;
  style.pointSize = PointSizeFor(lineHeight);
  style.align = t.align;
  style.outlinePixels = t.outline ? OutlineFor(style.pointSize) : 0;
  // World units per texture pixel: a line is that tall, whatever size the font opened at.
  int lineSkip = std::max(1, TTF_FontLineSkip(Fonts::Text(style.pointSize)));
  float k = lineHeight / ppu / lineSkip;
  if (t.wrapWidth > 0) style.wrapPixels = std::max(1, static_cast<int>(std::lround(t.wrapWidth / k)));
  const TextCache::Entry* e = text_->Get(t.text, style);
  if (!e) return;
  float w = e->width * k, h = e->height * k;
  float x0 = t.align == TextAlign::Left ? 0 : t.align == TextAlign::Right ? -w : -w / 2;
  const auto corners = Place(t.transform(), x0, -h / 2, x0 + w, h / 2);
  if (lineHeight <= t.fontSize * ppu) {
    Quad(corners, t.color, e->texture);
    return;
  }
  // Drawn larger than given, it may reach past the field's edge where the given size did not:
  // moved back inside.
  const Vec2 shift = drawing_.shift;
  drawing_.shift = shift + IntoField(corners);
  Quad(corners, t.color, e->texture);
  drawing_.shift = shift;
}

Vec2 Renderer::IntoField(const std::array<Vec3, 4>& corners) const {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec3& c : corners) {
    const Vec2 p = ToScreen(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const Camera::Viewport vp = Camera::main().viewport();
  return {IntoSpan(x0, x1, vp.x, vp.x + vp.w), IntoSpan(y0, y1, vp.y, vp.y + vp.h)};
}

void Renderer::DrawLine(const LineRenderer& l) {
  const Camera& cam = Camera::main();
  Vec3 a = l.points[0], b = l.points[1];
  if (!l.useWorldSpace) {
    a = l.transform().TransformPoint(a);
    b = l.transform().TransformPoint(b);
  }
  ScreenLine(ToScreen(a), ToScreen(b), l.width * cam.PixelsPerUnit() * drawing_.scale, l.color);
}

void Renderer::DrawBar(const ProgressBar& b) {
  float hw = b.size.x / 2, hh = b.size.y / 2;
  Quad(Place(b.transform(), -hw, -hh, hw, hh), b.background, nullptr);
  float fill = Clamp01(b.value);
  if (fill > 0) Quad(Place(b.transform(), -hw, -hh, -hw + b.size.x * fill, hh), b.fill, nullptr);
}

void Renderer::DrawDie(const DieMesh& d) {
  const Transform& t = d.transform();
  Vec3 half = t.lossyScale() * (d.size * 0.5f);
  int n = CubeFaces::Visible(t.position(), t.rotation(), half, d.faceNormals, cubeFaces_);
  for (int i = 0; i < n; ++i) {
    const CubeFace& f = cubeFaces_[i];
    const SpriteRenderer* face = d.faces[f.index].get();
    Color c = Multiply(face ? face->color : Color::White(), d.tint);
    c.r *= f.brightness, c.g *= f.brightness, c.b *= f.brightness;
    if (face && face->sprite)
      PictureQuad(f.corners, c, face->sprite, face->flipX, face->flipY);
    else
      Quad(f.corners, c, nullptr);
  }
  const Camera& cam = Camera::main();
  float edge = std::max(1.5f, kDieEdgeWidth * d.size * cam.PixelsPerUnit() * drawing_.scale);
  Color ec = kDieEdge;
  ec.a *= d.tint.a;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k)
      ScreenLine(ToScreen(cubeFaces_[i].corners[k]), ToScreen(cubeFaces_[i].corners[(k + 1) % 4]), edge, ec);
}

void Renderer::DrawGui() {
  for (const GuiLabel& g : Gui::labels()) {
    if (g.text.empty() || g.lineHeight <= 0) continue;
    const float lineHeight = std::max(g.lineHeight, SmallestLine());
    TextCache::Style style;
    style.pointSize = PointSizeFor(lineHeight);
    style.align = g.align;
    style.outlinePixels = g.outline ? OutlineFor(style.pointSize) : 0;
    const TextCache::Entry* e = text_->Get(g.text, style);
    if (!e) continue;
    float k = lineHeight / std::max(1, e->lineSkip);
    float w = e->width * k, h = e->height * k;
    float x0 = g.align == TextAlign::Left ? g.screen.x : g.align == TextAlign::Right ? g.screen.x - w : g.screen.x - w / 2;
    float y0 = g.screen.y;
    ScreenQuad({Vec2{x0, y0}, Vec2{x0 + w, y0}, Vec2{x0 + w, y0 + h}, Vec2{x0, y0 + h}}, g.color, e->texture);
  }
}

// ---- reading back -----------------------------------------------------------------------------

Pixels Renderer::ReadPixels() {
  Pixels p;
  OutputSize(p.width, p.height);
  if (p.width <= 0 || p.height <= 0) return p;
  if (!targetHolds_ && haveLast_) {  // a frame not drawn again, on a target that forgot it
    PaintBackdrop(nullptr);
    for (const Op& op : lastOps_) Replay(op, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    targetHolds_ = true;
  }
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4) != 0) {
    std::fprintf(stderr, "%s: cannot read the frame back: %s\n", ProgramName(), SDL_GetError());
    return Pixels{};
  }
  // The frame is opaque; whatever a back end leaves in the alpha channel is not part of it.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

namespace {

// An SDL stream into a growing string: the picture is encoded in memory and then written like
// every other output, never by the image library opening the path itself.
struct MemoryStream {
  std::string bytes;
  std::size_t at = 0;
};

MemoryStream& StreamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

SDL_RWops* OpenMemoryStream(MemoryStream& stream) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &stream;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(StreamOf(c).bytes.size()); };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    MemoryStream& m = StreamOf(c);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at) : static_cast<Sint64>(m.bytes.size());
    if (base + offset < 0) return -1;
    m.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(m.at);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
    MemoryStream& m = StreamOf(c);
    const std::size_t n = size * num;
    if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
    std::copy_n(static_cast<const char*>(p), n, m.bytes.begin() + static_cast<std::ptrdiff_t>(m.at));
    m.at += n;
    return num;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

}  // namespace

bool Renderer::SaveScreenshot(const std::string& path) {
  Pixels p = ReadPixels();
  if (p.rgba.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.width, p.height, 32, p.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName(), path.c_str(), SDL_GetError());
    return false;
  }
  MemoryStream png;
  SDL_RWops* rw = OpenMemoryStream(png);
  bool ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
  SDL_FreeSurface(s);
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName(), path.c_str(), IMG_GetError());
    return false;
  }
  std::string why;
  if (WriteOutput(path, png.bytes, &why)) return true;
  std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName(), path.c_str(), why.c_str());
  return false;
}

}  // namespace eng
