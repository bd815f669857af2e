#pragma once
// The base of every screen, bar, window and box of the interface. A panel
// owns a screen rectangle, its state bits, an optional slide-in/slide-out
// and the interface texture its drawing loaded. The base runs the frame-level
// steps every panel shares (input with dragging, drawing with sliding, the
// per-tick texture release, showing and hiding); what a panel shows and does
// comes from the derived operations.
#include <cstdint>

class InterfaceLayout;
class Texture;

class Panel {
 public:
  // Bits of `flags`.
  static constexpr std::uint8_t SCALE640 = 0x01, ACCEPTS_INPUT = 0x02, OPEN = 0x04, DRAWN = 0x08,
                                DRAGGABLE = 0x10, DRAGGING = 0x20, RETURN_HOME = 0x40;
  // A closed panel gives its texture back after this much real time.
  static constexpr std::uint32_t TEXTURE_KEEP_MS = 10000;

  Panel() = default;
  // The base cannot call the derived release; each derived destructor calls
  // deinit() itself (teardown has already called it once).
  virtual ~Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // The derived operations, in slot order.
  virtual int init_derived() = 0;
  virtual int deinit_derived() = 0;
  virtual int process_input_derived(bool handled) = 0;
  virtual int draw_derived() = 0;
  virtual void process_derived() = 0;
  virtual void on_moved() {}
  virtual bool is_on_drag_area() { return false; }
  virtual void relayout() {}

  int init(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, int scale640,
           int accepts_input, int open, int draggable, int return_home, std::uint32_t slide_mode);
  // Safe to call twice and on a panel never initialised: the derived release
  // must accept widgets already released.
  int deinit();
  // 1 when this panel used the mouse this frame.
  int process_input(bool handled);
  int draw();
  void process();
  void show();
  void hide();
  // False when a slide-out has just ended (the panel is no longer drawn).
  bool update_slide();
  bool check_drag_start();
  bool is_open() const { return (flags & OPEN) != 0; }

  // The [FRAME2D] SLIDEINT setting in seconds, given once at start-up.
  static void set_slide_seconds(float seconds) { slide_seconds_ = seconds; }
  static float slide_seconds() { return slide_seconds_; }

  std::uint8_t initialised = 0;
  std::int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  std::int16_t width = 0, height = 0;
  std::int16_t drag_x = 0, drag_y = 0;
  std::int16_t home_x = 0, home_y = 0;
  std::int16_t rest_x = 0, rest_y = 0;
  std::uint8_t flags = 0;
  std::uint8_t slide_state = 0;  // 0 none, 1 in, 2 out
  std::uint32_t slide_mode = 0;  // 0 none, 1 left, 2 bottom, 3 right, 4 top
  std::uint32_t slide_start = 0;
  std::uint32_t closed_time = 0;
  Texture* texture = nullptr;
  InterfaceLayout* layout = nullptr;

 protected:
  void set_flag(std::uint8_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
  bool has(std::uint8_t bit) const { return (flags & bit) != 0; }

 private:
  // Starts a slide in `state`, continuing a running one from where it is.
  void start_slide(std::uint8_t state);
  bool slide_in_step(float t, float T);
  bool slide_out_step(float t, float T);
  // 1 when the step took the press or moved the panel.
  bool drag_step();
  void keep_on_screen();

  static float slide_seconds_;
};
