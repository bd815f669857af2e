// The developers' view modes: 13 stamps random variants of an item, 19
// lights the zoo with four moving test lights, 20 draws the normals of the
// model under the mouse, 21 tunes the sky's scattering values by keyboard.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/vertex_formats.h"
#include "game/objects/item_res.h"
#include "platform/math/matrix.h"
#include "platform/math/vector_ops.h"
#include "engine/ui/font2d.h"
#include "game/objects/item.h"
#include "game/screens/screens.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

// Runs four developer modes, with detect methods that take the input and render methods that draw.
// Stamping keeps its place, facing and texture in view fields that both sides write, and each
// stamp is tied to an undo command. The sky tuner changes the scattering record in place through
// sky_value and can write it out as text. The light test adds lights only while none is on, then
// moves every lit light by the clock. The normals mode picks the model under the mouse each frame
// and adds one overlay line per vertex.
constexpr Color RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, YELLOW{255, 255, 0, 255};
constexpr Color WHITE{255, 255, 255, 255}, DARK_GREEN{0, 136, 0, 255};
constexpr std::int32_t KEY_UP = 0x4800, KEY_DOWN = 0x5000;
constexpr float DEG = 0.017453292f;
constexpr std::uint16_t ITEM_EDIT_TAG = 2;

// Both label tables are indexed by the same number as sky_field, so the three must keep the same
// order.
const char* const SKY_FILE_LABELS[ZooView::SKY_VALUE_COUNT] = {
    "Rayleigh : ", "Mie : ",   "Inscattering : ", "G : ",          "DistanceModifier : ", "Red : ",
    "Green : ",    "Blue : ",  "DirectionX : ",   "DirectionY : ", "DirectionZ : "};
const char* const SKY_SCREEN_LABELS[ZooView::SKY_VALUE_COUNT] = {
    "RAYLEIGH:", "MIE:",  "INSCATTERING:", "G:",          "DISTANCEMODIFIER:", "RED:",
    "GREEN:",    "BLUE:", "DIRECTIONX:",   "DIRECTIONY:", "DIRECTIONZ:"};

bool terrain_editor_has_mouse() {
  return terrain_editor.is_open() &&
         input.mouse_in_rect(terrain_editor.x1, terrain_editor.y1, terrain_editor.x2, terrain_editor.y2);
}

bool right_click_ends_mode() { return input.clicked(2) && !input.button_held(1); }

}  // namespace

// ---- mode 21: the sky tuner ----

namespace {

// The tuner's value i in the scattering record, for both constnesses.
template <class Constants>
auto& sky_field(Constants& s, int index) {
  // Since the record's type is a template parameter, auto& becomes a writable reference for a
  // mutable record and a const one for a const record. Both sky_value overloads can thus share
  // this switch.
  switch (index) {
    case 0:
      return s.rayleigh_multiplier;
    case 1:
      return s.mie_multiplier;
    case 2:
      return s.inscattering_multiplier;
    case 3:
      return s.henyey_greenstein_g;
    case 4:
      return s.extinction_scale;
    case 5:
    case 6:
    case 7:
      // Indexes 5, 6 and 7 map to the colour's elements 0, 1 and 2.
      return s.sun_colour[index - 5];
    default:
      // The clamp sends any remaining index to a valid element: 9 gives element 1, while 12 gives
      // element 2 and -3 gives element 0.
      return s.sun_direction[std::clamp(index, 8, 10) - 8];
  }
}

}  // namespace

float& ZooView::sky_value(int index) { return sky_field(scattering, index); }

float ZooView::sky_value(int index) const { return sky_field(scattering, index); }

void ZooView::sky_range(int index, float& low, float& high) {
  // The parts of the direction may point either way, so they alone may go below zero.
  low = index >= 8 ? -1.0f : 0.0f;
  high = 1.0f;
}

bool ZooView::write_scattering_file() const {
  File file;
  if (!file.create(SCATTERING_FILE, true)) return false;
  bool ok = true;
  for (int i = 0; i < SKY_VALUE_COUNT; ++i) {
    char line[64];
    const float value = sky_value(i);
    // Two decimals are kept, so finer steps made in the tuner are lost in the file: 0.128 is
    // written as 0.13.
    const int n = std::snprintf(line, sizeof line, "%s%.2f\r\n", SKY_FILE_LABELS[i], static_cast<double>(value));
    // The write stands before the && so that it still runs after an earlier line has failed.
    ok = file.write(line, static_cast<std::uint32_t>(n)) && ok;
  }
  // Closing comes first for the same reason: the file is closed even after a failed write, and a
  // failed close also makes the result false.
  return file.close() && ok;
}

void ZooView::detect_sky_tuner() {
  if (input.key_pressed('1')) write_scattering_file();
  // The selection runs in a ring: up from 0 goes to 10, and down from 10 goes to 0.
  if (input.key_pressed(KEY_UP)) sky_selected = sky_selected <= 0 ? 10 : static_cast<std::int16_t>(sky_selected - 1);
  if (input.key_pressed(KEY_DOWN)) sky_selected = sky_selected >= 10 ? 0 : static_cast<std::int16_t>(sky_selected + 1);
  sky_selected = std::clamp<std::int16_t>(sky_selected, 0, 10);
  // The change is a quarter per second at any frame rate: a frame of 20 ms moves the value by
  // 0.005, and going from 0 to 1 takes four seconds.
  const float d = static_cast<float>(app.frame_elapsed_ms) * 0.00025f;
  // A reference into the scattering record, so the changes below act on the sky's values directly.
  // The index must already be in range here.
  float& value = sky_value(sky_selected);
  if (input.arrows & Input::ARROW_LEFT) value -= d;
  if (input.arrows & Input::ARROW_RIGHT) value += d;
  float low = 0.0f, high = 0.0f;
  sky_range(sky_selected, low, high);
  value = Util::clamp_float(value, low, high);
}

void ZooView::render_sky_tuner() {
  for (int i = 0; i < SKY_VALUE_COUNT; ++i) {
    const Color c = i == sky_selected ? RED : YELLOW;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(sky_value(i)));
    font_test.draw_text(30, 80 + 15 * i, SKY_SCREEN_LABELS[i], c);
    font_test.draw_text(180, 80 + 15 * i, text, c);
  }
  font_test.draw_text(30, 375, "press up/down arrow to switch between variables", WHITE);
  font_test.draw_text(30, 390, "hold left/right arrow to add/del value of the selected variable", WHITE);
  font_test.draw_text(30, 405, "press '1' to dump the result to 'scattering_constant.txt'", WHITE);
}

// ---- mode 20: normals ----

void ZooView::detect_normals() {
  const float step = (input.modifiers & MOD_SHIFT) ? 10.0f : 1.0f;
  if (input.key_pressed('+')) normal_length += step;
  if (input.key_pressed('-')) {
    normal_length -= step;
    // Written as a negated test so that a NaN is caught too. Taking 10 from a length of 5 gives
    // -5, which becomes 1, so the lines cannot vanish or turn inward.
    if (!(normal_length > 0.0f)) normal_length = 1.0f;
  }
}

void ZooView::render_normals() {
  const PickResult pick = pick_terrain(static_cast<std::int16_t>(input.mouse_x),
                                       static_cast<std::int16_t>(input.mouse_y), true);
  // With nothing under the mouse only the text is drawn.
  if (pick.plane) draw_plane_normals(*pick.plane);
  char text[48];
  std::snprintf(text, sizeof text, "Normal len: %.2f", static_cast<double>(normal_length));
  font_test.draw_text(30, 80, text, DARK_GREEN);
}

// ---- mode 19: the light test ----

void ZooView::detect_light_test() {
  Scene* s = scene();
  Zoo* zoo = current_zoo();
  if (!s || !zoo) return;
  bool any_on = false;
  for (std::int32_t i = 0; i < s->light_count() && !any_on; ++i)
    if (Light* light = s->get_light(i); light && light->is_on()) any_on = true;
  // Lights that are already on are used as they are; the four are added only while none is lit.
  if (!any_on) {
    const Color colours[4] = {RED, GREEN, BLUE, WHITE};
    for (const Color& c : colours) {
      Light* light = s->add_light();
      if (!light) break;
      light->set_type(Light::POINT);
      // Ten units for each cell of the longer side: a zoo of 100 by 80 cells gives a range of
      // 1000.
      light->range = static_cast<float>(std::max(zoo->width, zoo->height)) * 10.0f;
      light->colour = c;
      light->invalidate();
    }
  }
  // The extent in world units, at 32 to a cell; half of it is the middle the lights circle around.
  const float w = static_cast<float>(zoo->width + 1) * 32.0f, h = static_cast<float>(zoo->height + 1) * 32.0f;
  const float r_max = std::max(w, h);
  for (std::int32_t i = s->light_count() - 1; i >= 0; --i) {
    Light* light = s->get_light(i);
    if (!light || !light->is_on()) continue;
    const float fi = static_cast<float>(i);
    // The index shifts each light's phase by 7500 * 0.0003, or 2.25 radians, so they do not move
    // together. The radius swings through zero to negative values, which carries a light across
    // the middle to the other side.
    const float r = std::sin((static_cast<float>(Util::time_ms()) + 7500.0f * fi) * 0.0003f) * r_max;
    // The angle swings up to one and a half turns each way, faster for higher indexes. Light 0
    // always has angle 0 and so only moves along x through the middle.
    const float a = std::sin(static_cast<float>(Util::time_ms()) * 0.000003f * fi * 188.0f * DEG) * 540.0f * DEG;
    light->position.x = std::cos(a) * r + w / 2.0f;
    light->position.y = std::sin(a) * r + h / 2.0f;
    // The height swings between -1 and 99.
    light->position.z = std::sin((static_cast<float>(Util::time_ms()) + 2700.0f * fi) * 0.0005f) * 50.0f + 49.0f;
    light->invalidate();
  }
}

void ZooView::render_light_test() {}

// ---- mode 13: stamping variants ----

std::int16_t ZooView::stamp_variant_type() const {
  if (place_type < 1 || place_type > item_res.count()) return 0;
  // The extra room is for the number that replaces the part after the dash.
  char name[ItemType::NAME_LENGTH + 16];
  std::snprintf(name, sizeof name, "%s", item_res[place_type].name);
  char* dash = std::strrchr(name, '-');
  if (!dash) return 0;
  // The character before the last dash names the group. A dash at the very start has nothing
  // before it, and reading there would leave the buffer.
  const char g = dash > name ? dash[-1] : '\0';
  // The characters '1' to '3' pick entries 0 to 2 of the counts. For a name ending in "2-1" with a
  // count of 5 in entry 1, the result ends in "2-" and a number from 1 to 5.
  const std::int32_t c = g >= '1' && g <= '3' ? item_res.class4_counts[g - '1'] : 0;
  const std::int32_t n = util.random_range(1, c);
  // The limit is what remains of the buffer after the dash, so the number cannot run past its end.
  std::snprintf(dash + 1, sizeof name - static_cast<std::size_t>(dash + 1 - name), "%d", n);
  return static_cast<std::int16_t>(item_res.find(name));
}

bool ZooView::stamp_variant_at(std::int16_t type, int facing, int x, int y) {
  Zoo* zoo = current_zoo();
  if (!zoo || !zoo->can_place_in_area(type, facing, x, y, true, nullptr)) return false;
  // Lives to the end of the function, so it spans the whole placing, whichever return is taken.
  AnimalHappinessWatch watch(*zoo);
  auto* command = new ItemEditCommand(*zoo);
  set_undo_command(command, ITEM_EDIT_TAG);
  Item* item = zoo->add_item(type, facing, x, y, false, true);
  if (!item) return false;
  // Set before the command is given the item, so anything it notes about the item includes the
  // face.
  item->face = place_texture;
  command->add_placed_item(*item);
  return true;
}

void ZooView::detect_stamp_variant() {
  Zoo* zoo = current_zoo();
  if (!zoo || terrain_editor_has_mouse()) return;
  if (right_click_ends_mode()) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  std::int16_t cx = 0, cy = 0;
  // When the mouse points off the map, the last good cell stays in place.
  if (mouse_to_cell(input.mouse_x, input.mouse_y, cx, cy, true, nullptr) && zoo->in_map(cx, cy)) {
    place_x = cx, place_y = cy;
    place_height = zoo->corner(cx, cy)->z;
  }
  // Holding the button stamps on every frame, so a drag leaves a trail; stamp_variant_at turns
  // down cells where the type cannot go.
  if (!input.clicked(1) && !input.button_held(1)) return;
  // Integer division rounds down to the even facings: 0 and 1 give 0, and 6 and 7 give 6, so each
  // of the four facings comes from two of the eight numbers.
  place_facing = util.random_range(0, 7) / 2 * 2;
  stamp_variant_at(stamp_variant_type(), place_facing, place_x, place_y);
}

void ZooView::render_stamp_variant() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  // The inner max keeps the clamp's bounds in order when the item table is empty.
  place_type = static_cast<std::int16_t>(std::clamp<int>(place_type, 1, std::max(1, item_res.count())));
  const bool ok = zoo->can_place_in_area(place_type, place_facing, place_x, place_y, true, nullptr);
  // Changes only the PLACE_OK bit and leaves the other cursor flags as they were.
  cursor_flags = static_cast<std::uint8_t>(ok ? (cursor_flags | PLACE_OK) : (cursor_flags & ~PLACE_OK));
  ItemType& type = item_res[place_type];
  place_texture = std::clamp<std::int16_t>(place_texture, 0, type.face_count());
  const Color marker = ok ? GREEN : RED;
  show_stamp_marker(marker);
  // While the button is held, the place is moved by detect_stamp_variant alone.
  if (!input.button_held(1)) {
    std::int16_t cx = 0, cy = 0;
    float hx = 0.0f, hy = 0.0f;
    if (mouse_to_cell(input.mouse_x, input.mouse_y, cx, cy, true, nullptr) && zoo->in_map(cx, cy)) {
      place_x = cx, place_y = cy;
      place_height = zoo->corner(cx, cy)->z - 35.0f;
    } else if (pick_ground_plane(input.mouse_x, input.mouse_y, hx, hy, 0.0f)) {
      place_x = static_cast<std::int16_t>(hx / 32.0f), place_y = static_cast<std::int16_t>(hy / 32.0f);
      // Off the map there is no corner to read, so the plane at height 0 takes its place, lowered
      // by the same 35 units.
      place_height = -35.0f;
    }
  }
  const int w = type.width_for(place_facing), d = type.depth_for(place_facing);
  if (GameObject* preview = holder(PREVIEW); preview && preview->actor) {
    // Moves up to 8 units up and down, with a full swing about every 1.26 seconds.
    const float bob = 8.0f * std::sin(0.005f * static_cast<float>(app.real_time_ms));
    // Centres the marker on the footprint: a width of 3 cells puts it 48 units in from the edge of
    // the first cell.
    preview->actor->set_position_vector({32.0f * place_x + static_cast<float>(32 * w / 2),
                                         32.0f * place_y + static_cast<float>(32 * d / 2), place_height + bob});
    // The factor is an eighth of a turn in radians, so facing 2 becomes a quarter turn.
    preview->actor->set_heading(static_cast<float>(place_facing) * 0.7853982f);
  }
  outline_use_points(type, ok);
  draw_area_outline(place_x, place_y, place_x + w - 1, place_y + d - 1, marker, false);
}

// Mode 13's bobbing arrow: made once per mode from the arrow model, coloured
// green or red every frame. Without the model file only the outlines show.
void ZooView::show_stamp_marker(Color colour) {
  static constexpr const char* MARKER_FOLDER = "MODEL\\ITEM\\";
  GameObject* preview = holder(PREVIEW);
  if (!preview || !Util::file_exists("MODEL\\ITEM\\arrow.SMO")) return;
  if (!preview->actor) {
    // The loaded model is kept, so a later preview actor is made from it without loading again.
    if (!marker_model) {
      marker_model = new Model();
      marker_model->load(MARKER_FOLDER, "arrow", 1, false, nullptr);
    }
    if (Actor* actor = create_preview_actor(marker_model, Actor::KIND_PREVIEW, preview, preview))
      apply_item_face(actor, place_type, place_texture);
  }
  // Read again because the creation above can have failed, which leaves nothing to colour.
  Actor* actor = preview->actor;
  Plane* plane = actor ? actor->plane : nullptr;
  if (!plane) return;
  for (std::int32_t m = 0; m < plane->material_count; ++m) plane->materials[static_cast<std::size_t>(m)].set_diffuse(colour.to_argb());
  // The colours were written straight into the plane's materials, so the plane has to be told that
  // they changed.
  plane->mark_changed(Plane::CHANGED_MATERIALS);
  plane->sort_triangles_by_material(true);
}

// Blue outlines of the type's use points at the current place; a kind that
// wants an enclosure skips them on free land inside the map.
void ZooView::outline_use_points(const ItemType& type, bool) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const bool needs_area = (item_res.kind_info(type.kind).flags & 0x04) != 0;
  // The map test comes first because the cell is only looked up for a place inside the map.
  if (needs_area && zoo->in_map(place_x, place_y) && zoo->cell(place_x, place_y)->area_id() == 0) return;
  for (int g = 0; g < type.group_count; ++g)
    for (std::size_t i = 0; i < type.groups[g].size(); ++i) {
      if (type.groups[g][i].free_for_overlap != 0) continue;
      // Gives the part turned by the facing and moved to the place, in map cells; its z serves as
      // the map's y.
      const ItemPart p = type.placed_part(g, static_cast<int>(i), place_x, place_y, place_facing);
      if (!draw_area_outline(p.x, p.z, p.last_x(), p.last_y(), BLUE, true)) return;
    }
}

// One line per vertex along its normal, from the last vertex to the first.
void ZooView::draw_plane_normals(Plane& plane) {
  const VertexFormat* format = vertex_format_info(plane.vertex_type);
  // The position is read from the start of each vertex, so a normal offset of 0 can only mean that
  // the format has no normals.
  if (!format || format->normal_offset == 0) return;
  std::uint32_t size = 0;
  const std::uint8_t* vertices = plane.get_vertices(&size);
  if (!vertices || size == 0) return;
  const Matrix& world = plane.world_matrix();
  // With an identity matrix the points are already in world space, so both transforms are skipped
  // for every vertex.
  const bool transform = std::memcmp(&world, &IDENTITY_MATRIX, sizeof(Matrix)) != 0;
  const std::int32_t count = plane.geometry().vertex_count;
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const std::uint8_t* v = vertices + static_cast<std::size_t>(i) * size;
    platform::Vector p, n;
    // Copied byte by byte, since the raw vertex data need not be aligned for a Vector.
    std::memcpy(&p, v, sizeof p);
    std::memcpy(&n, v + format->normal_offset, sizeof n);
    // The far end is built before the transform and then moved like the vertex itself, so any
    // scaling in the world matrix also changes the length of the line.
    platform::Vector e{p.x + n.x * normal_length, p.y + n.y * normal_length, p.z + n.z * normal_length};
    if (transform) {
      platform::point_transform(p, world);
      platform::point_transform(e, world);
    }
    // The colour follows from the index, so neighbouring lines can be told apart and keep their
    // colours between frames. Each channel lies between 50 and 255: vertex 10 gets 160, 214 and
    // 248.
    const Color c{static_cast<std::uint8_t>((11 * i) % 206 + 50), static_cast<std::uint8_t>((37 * i) % 206 + 50),
                  static_cast<std::uint8_t>((61 * i) % 206 + 50), 255};
    add_overlay_line(p, e, c);
  }
}
