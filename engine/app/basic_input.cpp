/*
 * Turns window events into a small ring of key and mouse events that are taken out one at a time.
 * window_event adds at write_, next_event moves the oldest entry into current_, and pressed, chord
 * and current_character answer from current_ until the next call or a flush. While suspended,
 * incoming events are dropped.
 */
#include "engine/app/basic_input.h"

#include <cctype>

using platform::WindowEventKind;

namespace {

bool is_modifier_key(std::int32_t key) {
  // SDL key symbols of Shift, Ctrl, Alt, the system keys and the lock keys:
  // they only change the modifier word and queue no event.
  constexpr std::int32_t FIRST_MODIFIER = 0x400000E0, LAST_MODIFIER = 0x400000E7;
  constexpr std::int32_t CAPS_LOCK = 0x40000039, SCROLL_LOCK = 0x40000047, NUM_LOCK = 0x40000053;
  return (key >= FIRST_MODIFIER && key <= LAST_MODIFIER) || key == CAPS_LOCK || key == SCROLL_LOCK ||
         key == NUM_LOCK;
}

}  // namespace

bool chord_modifiers_match(std::uint16_t m, bool keypad, std::uint16_t flags) {
  // A pair passes when its "any" flag is set or the key's state equals the wanted one. A flag left
  // out therefore demands the key up: with flags 0, a held Ctrl fails the chord.
  auto test = [flags](bool down, std::uint16_t need, std::uint16_t any) {
    return (flags & any) || down == ((flags & need) != 0);
  };
  return test(m & platform::MOD_SHIFT, CHORD_SHIFT, CHORD_ANY_SHIFT) &&
         test(m & platform::MOD_CTRL, CHORD_CTRL, CHORD_ANY_CTRL) &&
         test(m & platform::MOD_ALT, CHORD_ALT, CHORD_ANY_ALT) &&
         test(keypad, CHORD_KEYPAD, CHORD_ANY_KEYPAD);
}

void BasicInput::push(const Event& e) {
  // Equal indexes mean empty, so one slot stays unused. With write_ 19 and read_ 0, next is 0 and
  // the new event is dropped.
  int next = (write_ + 1) % RING_SIZE;
  if (next == read_) return;  // full: the event is lost
  ring_[write_] = e;
  write_ = next;
}

void BasicInput::window_event(const platform::WindowEvent& w) {
  if (suspended_) return;
  Event e;
  e.modifiers = w.modifiers;
  switch (w.kind) {
    case WindowEventKind::key_down:
    case WindowEventKind::key_up:
      if (is_modifier_key(w.key)) return;
      e.kind = w.kind == WindowEventKind::key_down ? 4 : 9;
      e.key = w.key;
      e.keypad = w.keypad;
      push(e);
      return;
    case WindowEventKind::text: {
      // The character follows its key press; a press with Ctrl or Alt has none.
      if (w.modifiers & (platform::MOD_CTRL | platform::MOD_ALT)) return;
      // Adding RING_SIZE - 1 keeps the index from going negative: write_ 0 gives slot 19. If the
      // press has already been taken or has its character, the text becomes an event of its own
      // with key 0.
      int last = (write_ + RING_SIZE - 1) % RING_SIZE;
      if (write_ != read_ && ring_[last].kind == 4 && ring_[last].character == 0) {
        ring_[last].character = w.character;
        return;
      }
      e.kind = 4;
      e.character = w.character;
      push(e);
      return;
    }
    case WindowEventKind::mouse_down:
    case WindowEventKind::mouse_up:
      // Buttons 1-3 give 1-3 when pressed and 6-8 when released; releasing button 2 gives 7.
      e.kind = w.button + (w.kind == WindowEventKind::mouse_down ? 0 : 5);
      e.x = mouse_x_ = w.x;
      e.y = mouse_y_ = w.y;
      push(e);
      return;
    default:
      return;
  }
}

void BasicInput::flush() {
  // Clearing current_ as well stops pressed and chord from answering for an event taken before the
  // flush.
  read_ = write_;
  current_ = Event{};
}

bool BasicInput::next_event() {
  while (read_ != write_) {
    Event e = ring_[read_];
    read_ = (read_ + 1) % RING_SIZE;
    if (e.kind == 9) continue;  // key releases never become current
    current_ = e;
    return true;
  }
  // An empty queue blanks the current event, so the last click or key is not seen twice.
  current_ = Event{};
  return false;
}

int BasicInput::pressed(int button) const {
  if (current_.kind < 1 || current_.kind > 3) return 0;
  // Button 4 asks for any of the three.
  return (button == 4 || current_.kind == button) ? 1 : 0;
}

bool BasicInput::chord(char letter, std::uint16_t flags) const {
  if (current_.kind != 4 || current_.key == 0) return false;
  if (!chord_modifiers_match(current_.modifiers, current_.keypad, flags)) return false;
  // SDL symbols of letter keys are lower-case ASCII, so 'S' is compared as 115.
  return current_.key == std::tolower(static_cast<unsigned char>(letter));
}

void BasicInput::resume() {
  suspended_ = false;
  flush();
}

void BasicInput::set_mouse_position(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
}
