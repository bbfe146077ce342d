#pragma once
// Draws a scene through SDL's 2D renderer, into a window or into an offscreen picture.
//
// Order: sorting order, then depth (larger z first: it is farther), then creation order. What
// is drawn: every active and enabled SpriteRenderer, TextLabel, LineRenderer, ProgressBar and
// DieMesh, then this frame's Gui labels over everything. A SpriteRenderer that a DieMesh uses as
// a face is never drawn flat, whatever its `enabled` says: it is part of the cube (a DieMesh on
// an active object hides its faces even while the DieMesh itself is disabled).
//
// Objects are drawn with their full world transform under the orthographic camera, so a sprite
// turned about y narrows as a card does when it flips.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CubeFaces.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class Component;
class DieMesh;
class GameObject;
class Scene;
class SpriteRenderer;
class TextCache;
class TextLabel;
class LineRenderer;
class ProgressBar;
class ReadableGroup;

// A copy of the output, RGBA, rows top to bottom.
struct Pixels {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::array<unsigned char, 4> At(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

class Renderer {
 public:
  // Opens a window and its renderer: accelerated, software where there is no GPU (on Linux: no
  // render node to open) or no accelerated one can be made. Null, with one line saying why, if
  // neither can be made.
  static std::unique_ptr<Renderer> Windowed(const WindowOptions& options = {});
  // Draws into an RGBA picture in memory; needs no video driver and no display.
  static std::unique_ptr<Renderer> Offscreen(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears and draws `scene` (and the Gui labels, which it then forgets). Sets the main camera
  // to this output's size first.
  //
  // A frame is first listed as the quads it is made of, and compared with the last frame's. In a
  // window a frame that shows what the last one showed is neither drawn nor presented again. On
  // the software back end, whose picture stays from frame to frame, a frame that differs in a
  // few places redraws only the rectangles around what changed (what the old and the new quads
  // covered), every quad that reaches into them drawn again there, in order; the window's whole
  // picture is still presented. A texture made since the last frame counts as changed wherever
  // it is drawn (it may have an old one's address); a resized, uncovered or shown window, a new
  // clear colour or letterbox, and the first frame are drawn whole.
  void Draw(Scene& scene);
  // Shows the drawn frame in the window, unless it is the one already shown; offscreen, nothing
  // to do.
  void Present();
  // Off: every frame is drawn whole and presented (benchmarks of the drawing). On by default in a
  // window; offscreen it is off unless turned on (headless screenshots are drawn whole).
  void SetRedrawOnlyChanges(bool on) { redrawOnlyChanges_ = on; }
  // Whether the last Draw changed the picture (false: the last frame's is still right).
  bool frameChanged() const { return changed_; }
  // Pixels the last Draw painted: the whole output, the rectangles around what changed, or 0.
  long long redrawnPixels() const { return redrawnPixels_; }
  // Presents in step with the display where the driver can and the display is at least as fast
  // as `fps` (the title asks for more than most displays show); the app paces the frames anyway.
  void SyncToDisplay(int fps);
  // Writes the last drawn frame as PNG (take it before Present: a presented window buffer is
  // undefined). False, with one line saying why, on failure.
  bool SaveScreenshot(const std::string& path);
  Pixels ReadPixels();

  // No text is drawn less than this many points tall a line (a point is a window coordinate: a
  // CSS pixel in a page, a pixel on most desktops): a small window or a phone shows small labels
  // larger than their share of the field, each in the width it was given (wrapping more).
  static constexpr float kSmallestTextPoints = 15;
  // Yet never more than this many times its given size: on a screen smaller still (a phone held
  // upright) the whole picture is small, and labels grown further would run into each other.
  static constexpr float kLargestTextGrowth = 2;
  // Output pixels per point: more than 1 on a high-density screen.
  float pixelsPerPoint() const { return pixelsPerPoint_; }

  void SetClearColor(Color c) { clearColor_ = c; }
  Color clearColor() const { return clearColor_; }

  Window* window() const { return window_.get(); }  // null offscreen
  SDL_Renderer* sdl() const { return renderer_; }
  void OutputSize(int& width, int& height) const;

  // What the last Draw did, for tests and diagnostics.
  size_t drawnItems() const { return drawnItems_; }
  // SDL's software back end, which draws on the CPU (offscreen always; a window without a GPU).
  bool software() const { return software_; }
  const TextCache& textCache() const { return *text_; }
  TextCache& textCache() { return *text_; }

 private:
  Renderer();
  bool Init(SDL_Renderer* renderer);
  struct Op;  // one quad of a frame, as handed to SDL
  // What is drawn under every quad: the output's size, the field and the clear colour.
  struct Backdrop {
    int width = 0, height = 0;
    int fieldX = 0, fieldY = 0, fieldW = 0, fieldH = 0;
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Backdrop&) const = default;
  };
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Draws the listed frame: whole, only the damaged rectangles, or not at all.
  void Compose();
  void FindDamage();
  void AddDamage(Area a);
  void PaintBackdrop(const Area* within);
  void Replay(const Op& op, const Area* within);

  enum class Kind : unsigned char { Sprite, Text, Line, Bar, Die };
  struct Item {
    int order;
    float z;
    unsigned long long serial;
    Kind kind;
    Component* component;
    int group;  // index into groups_, or -1
  };
  // A ReadableGroup drawn larger this frame: screen pixels about `pivot` scaled by `scale`.
  struct Group {
    Vec2 pivot{};
    float scale = 1;
    Vec2 shift{};          // after scaling: what keeps the cluster inside the field
    bool grouped = false;  // false: the item is drawn alone
  };

  void Collect(const GameObject& obj, int group);
  // A point of the world on the output, moved as the group being drawn is.
  Vec2 ToScreen(const Vec3& world) const;
  Group GroupOf(const ReadableGroup& group, float scale) const;
  // What moves a quad with these world corners, drawn as the current item is, inside the field.
  Vec2 IntoField(const std::array<Vec3, 4>& corners) const;
  void DrawSprite(const SpriteRenderer& s);
  void DrawText(const TextLabel& t);
  void DrawLine(const LineRenderer& l);
  void DrawBar(const ProgressBar& b);
  void DrawDie(const DieMesh& d);
  void DrawGui();
  // The smallest line of text, in output pixels.
  float SmallestLine() const { return kSmallestTextPoints * pixelsPerPoint_; }

  SDL_Texture* TextureOf(const Sprite& sprite);
  // A window's textures (and CPU copies) of pictures not drawn for kIdleTextureMs, which their
  // recipe reads back from disk, are let go (looked at once every kIdleCheckMs): a tutorial
  // card or a view's background shown once would otherwise stay for the whole run.
  void DropIdleTextures();
  static constexpr unsigned long long kIdleTextureMs = 5000, kIdleCheckMs = 1000;
  // The texture, set to blend unless the picture is opaque and drawn at full alpha.
  SDL_Texture* TextureOf(const Sprite& sprite, Color tint);
  // For the software back end: the picture already stretched to `at` (output pixels), or null
  // where SDL's own stretch must draw it.
  SDL_Texture* StretchedCopy(Image& image, SDL_Texture* texture, const SDL_Rect& at);
  // A picture on a quad given by world corners, as Quad.
  void PictureQuad(const std::array<Vec3, 4>& world, Color color, const Sprite& sprite, bool flipX, bool flipY);
  // Corners top-left, top-right, bottom-right, bottom-left in world space.
  void Quad(const std::array<Vec3, 4>& world, Color color, SDL_Texture* texture, bool flipX = false,
            bool flipY = false);
  void ScreenQuad(const std::array<Vec2, 4>& screen, Color color, SDL_Texture* texture, bool flipX = false,
                  bool flipY = false);
  void ScreenLine(Vec2 a, Vec2 b, float widthPixels, Color color);

  std::unique_ptr<Window> window_;
  SDL_Surface* target_ = nullptr;  // offscreen picture
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;  // SDL's software back end, which stretches pictures on the CPU
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  } clip_;  // the field, where items are drawn
  std::unique_ptr<TextCache> text_;
  Color clearColor_{0.08f, 0.09f, 0.11f, 1};
  float pixelsPerPoint_ = 1;

  std::vector<Item> items_;                    // reused every frame
  std::vector<Group> groups_;                  // this frame's enlarged groups, reused
  Group drawing_;                       // the group of the item being drawn
  std::vector<const SpriteRenderer*> dieFaces_;  // face renderers of this frame's dice, sorted
  std::vector<std::weak_ptr<Image>> textured_;   // images holding a texture of this renderer
  std::array<CubeFace, 6> cubeFaces_;
  size_t drawnItems_ = 0;
  std::vector<Op> ops_, lastOps_;            // this frame's quads and the last frame's, reused
  std::vector<Area> damage_;                 // where this frame differs from the last, reused
  std::vector<SDL_Texture*> made_;           // textures made since the last frame was listed
  // Stretched copies replaced while a frame is listed: quads listed before still draw from
  // them, so they go only once the frame is composed.
  std::vector<SDL_Texture*> retired_;
  Backdrop backdrop_, lastBackdrop_;
  bool fieldClip_ = false;                   // quads listed now are clipped to the field
  bool redrawOnlyChanges_ = false;
  bool haveLast_ = false;                    // the output holds lastOps_ drawn over lastBackdrop_
  bool changed_ = true;
  bool targetHolds_ = false;                 // the render target holds the listed frame
  long long redrawnPixels_ = 0;
  int syncedFps_ = -1;
  unsigned long long frameMs_ = 0, lastIdleCheckMs_ = 0;  // SDL's clock at this Draw and the last look
};

}  // namespace eng
