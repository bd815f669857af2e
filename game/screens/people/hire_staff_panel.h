#pragma once
// The staff hiring panel on the left edge: the details and skills of the
// applicant chosen in the applicant list beside it, the applicant's portrait,
// and the buttons that dismiss or move staff and show the kind's job
// description. The applicant list opens and closes with it; confirming there
// hands the applicant to the zoo view, whose place-staff mode hires them.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/people/hire_list_panel.h"
#include "game/screens/screen_panel.h"

class Texture;
struct JobApplicant;

class HireStaffPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 274, HEIGHT_800 = 534, HEIGHT_1024 = 673;
  static constexpr std::int16_t PORTRAIT_X1 = 37, PORTRAIT_Y1 = 116, PORTRAIT_X2 = 112, PORTRAIT_Y2 = 216;
  static constexpr std::uint32_t ANIMALIN_KEEP_MS = 10000;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Closes the other panels, opens the applicant list (which chooses an
  // applicant) and slides in with the applicant's portrait.
  void show();
  void hide();
  void render_preview();
  // The portrait of the applicant chosen now (none without a choice).
  void build_preview();

  // All three set: an applicant is chosen.
  bool selection_complete() const { return selected_kind != 0 && selected_applicant != 0 && selected_firm != 0; }
  // The chosen applicant; null without a complete choice or when it is gone.
  JobApplicant* selected() const;

  Button close_button, dismiss_button, move_button, info_button;
  std::int16_t selected_kind = 0;
  std::int16_t selected_applicant = 0;
  std::int16_t selected_firm = 0;
  HireListPanel hire_list;
  PanelPreview portrait;  // its scene, view and the one object
  CameraState preview_camera;
  Texture* animal_texture = nullptr;

 private:
  void create_buttons();
  void create_portrait();
  void draw_details();
  void draw_skills_box(const JobApplicant* applicant);
  void draw_general_row(int r, const char* label, const char* icon, std::int32_t icon_x, std::int32_t icon_y,
                        float value, const char* topic);
};

extern HireStaffPanel hire_staff_panel;
