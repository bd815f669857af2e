/*
 * Window events go into a fresh BasicInput and come back one at a time through next_event, which
 * makes each the current event for the character and chord queries. The modifier rule behind
 * chords is also tested alone, without a queue.
 */
#include "engine/app/basic_input.h"

#include <gtest/gtest.h>

using platform::WindowEvent;
using platform::WindowEventKind;

namespace {

WindowEvent key(WindowEventKind kind, std::int32_t k, std::uint16_t mods = 0) {
  WindowEvent e;
  e.kind = kind;
  e.key = k;
  e.modifiers = mods;
  return e;
}

WindowEvent text(std::uint32_t c, std::uint16_t mods = 0) {
  WindowEvent e;
  e.kind = WindowEventKind::text;
  e.character = c;
  e.modifiers = mods;
  return e;
}

}  // namespace

TEST(BasicInput, CharacterJoinsItsKeyPressAndReleasesAreSkipped) {
  BasicInput in;
  // Five window events become two input events: '=' with the character '+', and Alt+C with
  // character 0. The key release adds none.
  in.window_event(key(WindowEventKind::key_down, '=', platform::MOD_LSHIFT));
  in.window_event(text('+', platform::MOD_LSHIFT));
  in.window_event(key(WindowEventKind::key_up, '='));
  in.window_event(key(WindowEventKind::key_down, 'c', platform::MOD_LALT));
  in.window_event(text('c', platform::MOD_LALT));  // no character with Alt
  ASSERT_TRUE(in.next_event());
  EXPECT_EQ(in.current_character(), static_cast<std::uint32_t>('+'));
  ASSERT_TRUE(in.next_event());
  EXPECT_EQ(in.current_character(), 0u);
  // The letter's case does not matter: 'C' matches the key 'c'.
  EXPECT_TRUE(in.chord('C', CHORD_ALT_LETTER));
  EXPECT_FALSE(in.chord('c', CHORD_ALT_SHIFT_LETTER));
  EXPECT_FALSE(in.next_event());
}

TEST(BasicInput, FullRingDropsNewEvents) {
  BasicInput in;
  for (int i = 0; i < 25; ++i) in.window_event(key(WindowEventKind::key_down, 'a' + i));
  int n = 0;
  while (in.next_event()) ++n;
  // A ring of RING_SIZE slots holds one event fewer. Only the number is checked, not which events
  // were kept.
  EXPECT_EQ(n, BasicInput::RING_SIZE - 1);
}

TEST(BasicInput, ChordModifierTests) {
  using platform::MOD_LALT, platform::MOD_LSHIFT, platform::MOD_RCTRL;
  EXPECT_TRUE(chord_modifiers_match(MOD_LALT, false, CHORD_ALT_LETTER));
  EXPECT_FALSE(chord_modifiers_match(MOD_LALT | MOD_LSHIFT, false, CHORD_ALT_LETTER));
  EXPECT_TRUE(chord_modifiers_match(MOD_LALT | MOD_LSHIFT, false, CHORD_ALT_SHIFT_LETTER));
  // The match is exact: an extra Ctrl spoils a chord that is otherwise complete.
  EXPECT_FALSE(chord_modifiers_match(MOD_LALT | MOD_LSHIFT | MOD_RCTRL, false, CHORD_ALT_SHIFT_LETTER));
  EXPECT_FALSE(chord_modifiers_match(MOD_LALT, true, CHORD_ALT_LETTER));  // keypad key
}
