# Whole-program tests: they run the built game executable.
#
# Their waits are counted by the game, in frames drawn and game minutes
# passed (tests/programs/program_frames.h), which a busy machine stretches
# but cannot run out; each test has one ceiling in real time, for a hung
# program: DRIVER_SECONDS, at which its script ends the program (which then
# names the step it waited on), and CTest's TIMEOUT a minute later. A test
# on an idle machine takes a tenth of it or less: 900 s for the short ones,
# 2,400 s for the long paths.
function(vantarra_program_test name)
  cmake_parse_arguments(arg "" "CEILING" "COMMAND;ENVIRONMENT;PROPERTIES" ${ARGN})
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  math(EXPR timeout "${arg_CEILING} + 60")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT};DRIVER_SECONDS=${arg_CEILING}"
    TIMEOUT ${timeout} ${arg_PROPERTIES})
endfunction()

# The shipped program does not keep the GL driver loaded to the end, so the
# leak checker cannot tell the driver's own lifetime memory from ours: leaks
# are checked by the unit tests and the capture driver, which pin the driver.
vantarra_program_test(program.single_copy_and_sigterm CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/single_copy_and_sigterm.sh $<TARGET_FILE:vantarra>
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=32")

# The real start-up driven by a test executable that draws a backdrop and
# presses Alt+C; the program itself reads no command line or environment.
add_executable(capture_driver ${CMAKE_CURRENT_LIST_DIR}/capture_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(capture_driver PRIVATE vantarra_game)
add_dependencies(capture_driver vantarra_data)
vantarra_program_test(program.capture_with_alt_c CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/capture_with_alt_c.sh $<TARGET_FILE:capture_driver> ${VANTARRA_GAME_DIR}
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A termination request while a message box is open ends the box and then
# the program as a normal quit.
vantarra_program_test(program.sigterm_during_box CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sigterm_during_box.sh $<TARGET_FILE:capture_driver> ${VANTARRA_GAME_DIR}
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The same for the first run's display-mode chooser: a termination request
# closes it and the program ends as the chooser's Cancel ends it.
vantarra_program_test(program.sigterm_during_chooser CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sigterm_during_chooser.sh $<TARGET_FILE:capture_driver> ${VANTARRA_GAME_DIR}
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A window manager's forced close under a virtual X server (Xvfb): a normal
# quit. Skipped when no X server can be started.
vantarra_program_test(program.window_manager_close CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_manager_close.sh $<TARGET_FILE:vantarra>
  ENVIRONMENT "ALSOFT_DRIVERS=null;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=32"
  PROPERTIES SKIP_RETURN_CODE 77)

# The unit tests' death tests on a display: their error reports show no box
# that waits for a person (the test binary replaces the system's boxes).
vantarra_program_test(program.unit_tests_show_no_box CEILING 300
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/no_real_box.sh $<TARGET_FILE:vantarra_tests>
  ENVIRONMENT "ALSOFT_DRIVERS=null"
  PROPERTIES SKIP_RETURN_CODE 77)

# The zoo view's picture through the real start-up: the main menu's zoo with
# ground and sky, the fast run's box, the popup box over the zoo.
add_executable(zoo_view_picture_driver ${CMAKE_CURRENT_LIST_DIR}/zoo_view_picture_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(zoo_view_picture_driver PRIVATE vantarra_game)
add_dependencies(zoo_view_picture_driver vantarra_data)
vantarra_program_test(program.zoo_view_picture CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:zoo_view_picture_driver> ${VANTARRA_GAME_DIR} "the zoo view's picture"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A newcomer's run through the real start-up with scripted clicks: the main
# menu, free and Play, the bottom bar, the catalogue and a road tile.
add_executable(newcomer_run_driver ${CMAKE_CURRENT_LIST_DIR}/newcomer_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(newcomer_run_driver PRIVATE vantarra_game)
add_dependencies(newcomer_run_driver vantarra_data)
vantarra_program_test(program.newcomer_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:newcomer_run_driver> ${VANTARRA_GAME_DIR} "a newcomer's run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The loading screen through the real start-up: the start-up's filling bar,
# a free game started behind the starting screen, the leaving screen at exit.
add_executable(loading_screens_driver ${CMAKE_CURRENT_LIST_DIR}/loading_screens_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(loading_screens_driver PRIVATE vantarra_game)
add_dependencies(loading_screens_driver vantarra_data)
vantarra_program_test(program.loading_screens CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/loading_screens.sh $<TARGET_FILE:loading_screens_driver> ${VANTARRA_GAME_DIR}
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The report screens through the real start-up: F4 opens the report on its
# management tab and closes it; a month's end opens the month report, Escape
# closes it and the game runs on.
add_executable(report_run_driver ${CMAKE_CURRENT_LIST_DIR}/report_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(report_run_driver PRIVATE vantarra_game)
add_dependencies(report_run_driver vantarra_data)
vantarra_program_test(program.report_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:report_run_driver> ${VANTARRA_GAME_DIR} "the report run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A photo with the P key in a small free game: the photo and its thumbnail
# are the frame's 3-D view scaled down without the bar, the flash shows
# under the bar.
add_executable(photo_picture_driver ${CMAKE_CURRENT_LIST_DIR}/photo_picture_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(photo_picture_driver PRIVATE vantarra_game)
add_dependencies(photo_picture_driver vantarra_data)
vantarra_program_test(program.photo_picture CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/photo_picture.sh $<TARGET_FILE:photo_picture_driver> ${VANTARRA_GAME_DIR}
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# Hiring through the real start-up: the bottom bar's hire button opens the
# hiring panel with its applicant list, the tick and a click on free ground
# hire the chosen applicant.
add_executable(hiring_run_driver ${CMAKE_CURRENT_LIST_DIR}/hiring_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(hiring_run_driver PRIVATE vantarra_game)
add_dependencies(hiring_run_driver vantarra_data)
vantarra_program_test(program.hiring_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:hiring_run_driver> ${VANTARRA_GAME_DIR} "the hiring run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The visitor panel through the real start-up: visitors come into a free zoo,
# F3 opens their list, a row click shows a visitor and F3 closes the panel.
add_executable(visitor_run_driver ${CMAKE_CURRENT_LIST_DIR}/visitor_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(visitor_run_driver PRIVATE vantarra_game)
add_dependencies(visitor_run_driver vantarra_data)
vantarra_program_test(program.visitor_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:visitor_run_driver> ${VANTARRA_GAME_DIR} "the visitor run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A newcomer's tour of the zoo's panels: adoption and placing, the animal
# list and view, the facility catalogue's turning tree, a shop's panel.
add_executable(panels_run_driver ${CMAKE_CURRENT_LIST_DIR}/panels_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(panels_run_driver PRIVATE vantarra_game)
add_dependencies(panels_run_driver vantarra_data)
vantarra_program_test(program.panels_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:panels_run_driver> ${VANTARRA_GAME_DIR} "the panels' tour"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The mini map and the terrain editor in a free game: M opens the map, a
# click on it moves the camera; T opens the terrain editor with its height
# tool and closes the map; T again closes the editor.
add_executable(map_terrain_run_driver ${CMAKE_CURRENT_LIST_DIR}/map_terrain_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(map_terrain_run_driver PRIVATE vantarra_game)
add_dependencies(map_terrain_run_driver vantarra_data)
vantarra_program_test(program.map_terrain_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:map_terrain_run_driver> ${VANTARRA_GAME_DIR} "the mini map and terrain editor run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A newcomer's first career through the real start-up: New, the character
# creation, the tick, the campaign map, scenario 1's node and preview, the
# scenario starting behind the starting screen, and the career panel's
# portrait (the portrait check is the picture tests', hence their support).
add_executable(career_run_driver ${CMAKE_CURRENT_LIST_DIR}/career_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp ${CMAKE_CURRENT_LIST_DIR}/../support/portrait_pixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_pictures.cpp)
target_link_libraries(career_run_driver PRIVATE vantarra_game GTest::gtest)
add_dependencies(career_run_driver vantarra_data)
vantarra_program_test(program.career_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:career_run_driver> ${VANTARRA_GAME_DIR} "a newcomer's first career"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A month's end in the first career zoo: the month report, then the scenario's
# monthly goal window over the paused game, closed by its OK button.
add_executable(scenario_month_run_driver ${CMAKE_CURRENT_LIST_DIR}/scenario_month_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(scenario_month_run_driver PRIVATE vantarra_game)
add_dependencies(scenario_month_run_driver vantarra_data)
vantarra_program_test(program.scenario_month_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:scenario_month_run_driver> ${VANTARRA_GAME_DIR} "the scenario month run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The first tutorial through the real start-up: scenario 1 opens the tutorial
# window, Next turns its pages, the clock page's arrows point at Play, Play
# turns it, Skip ends the tutorial and the game runs on.
add_executable(tutorial_run_driver ${CMAKE_CURRENT_LIST_DIR}/tutorial_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(tutorial_run_driver PRIVATE vantarra_game)
add_dependencies(tutorial_run_driver vantarra_data)
vantarra_program_test(program.tutorial_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:tutorial_run_driver> ${VANTARRA_GAME_DIR} "the first tutorial's run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The top bar in a free game on a window a person sees (Xvfb), clicked by
# the X pointer: REC records about a second of the zoo, whose frames and
# thumbnails show the 3-D view's colours; MAP opens the mini map. The X
# window's system libraries (D-Bus) keep memory the leak checker cannot tell
# from ours: leaks are checked by the drivers on SDL's offscreen windows.
add_executable(top_bar_run_driver ${CMAKE_CURRENT_LIST_DIR}/top_bar_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(top_bar_run_driver PRIVATE vantarra_game)
add_dependencies(top_bar_run_driver vantarra_data)
vantarra_program_test(program.top_bar_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/top_bar_run.sh $<TARGET_FILE:top_bar_run_driver> ${VANTARRA_GAME_DIR}
  ENVIRONMENT "ALSOFT_DRIVERS=null;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=32"
  PROPERTIES SKIP_RETURN_CODE 77)

# Real pointer clicks held 0 to 150 ms are accepted at 5 and at 30 frames a
# second, a 400 ms hold is not.
add_executable(click_timing_driver ${CMAKE_CURRENT_LIST_DIR}/click_timing_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_click_times.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(click_timing_driver PRIVATE vantarra_game)
add_dependencies(click_timing_driver vantarra_data)
vantarra_program_test(program.click_timing CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/click_timing.sh $<TARGET_FILE:click_timing_driver> ${VANTARRA_GAME_DIR}
  ENVIRONMENT "ALSOFT_DRIVERS=null"
  PROPERTIES SKIP_RETURN_CODE 77)

# A free game's first month's end at the fast speed: the month report opens
# and stays open until its OK button closes it.
add_executable(free_month_run_driver ${CMAKE_CURRENT_LIST_DIR}/free_month_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(free_month_run_driver PRIVATE vantarra_game)
add_dependencies(free_month_run_driver vantarra_data)
vantarra_program_test(program.free_month_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:free_month_run_driver> ${VANTARRA_GAME_DIR} "the free game's month run"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The screens behind a zoo's own items, opened by a player's clicks in a
# free game given a theatre, a station, a boat ride, a gift shop, an animal
# and staff: the staff pages, send-to-theatre, the show window, the touring
# panels and the toy window; once at 1024 x 768 and once at 800 x 600.
add_executable(reach_run_driver ${CMAKE_CURRENT_LIST_DIR}/reach_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp ${CMAKE_CURRENT_LIST_DIR}/../support/portrait_pixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_pictures.cpp)
target_link_libraries(reach_run_driver PRIVATE vantarra_game GTest::gtest)
add_dependencies(reach_run_driver vantarra_data)
vantarra_program_test(program.reach_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:reach_run_driver> ${VANTARRA_GAME_DIR} "the screens behind the zoo's items"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")
vantarra_program_test(program.reach_run_800 CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:reach_run_driver> ${VANTARRA_GAME_DIR} "the screens behind the zoo's items at 800 x 600" 800
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# A newcomer's free game played by SDL mouse and key events at human speed:
# the setup pages, a path, a fenced exhibit with a gate, an adopted animal,
# a hired keeper, a stall, the zoo opened, the mini map, a photo, a save, the
# main menu, the load back and the month report crossed in the loaded game.
add_executable(free_game_path_driver ${CMAKE_CURRENT_LIST_DIR}/free_game_path_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(free_game_path_driver PRIVATE vantarra_game)
add_dependencies(free_game_path_driver vantarra_data)
vantarra_program_test(program.free_game_path CEILING 2400
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:free_game_path_driver> ${VANTARRA_GAME_DIR} "a newcomer's free game"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# The newcomer's career played by a person's mouse and keys through SDL's
# event queue, one part a session: part N plays tutorial N through every
# page to Complete and on to its win, the result forms, the campaign map with
# the next node open and the next scenario begun from it, then quits through
# the system menu. Part 1 begins a new career; each later part starts from
# the game folder the part before left (its automatic save and career
# profile: a fixture the part before builds), loads the save and goes to
# the map through the system menu's career entry. They run long, so they
# start first.
add_executable(tutorial_path_driver ${CMAKE_CURRENT_LIST_DIR}/tutorial_path_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(tutorial_path_driver PRIVATE vantarra_game)
add_dependencies(tutorial_path_driver vantarra_data)
set(career_folders ${CMAKE_CURRENT_BINARY_DIR}/career)
foreach(part 1 2 3 4 5)
  math(EXPR before "${part} - 1")
  set(from ${career_folders}/after_${before})
  set(after_before FIXTURES_REQUIRED career_${before})
  if(part EQUAL 1)
    set(from -)
    set(after_before)
  endif()
  vantarra_program_test(program.career_${part} CEILING 2400
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/career_run.sh $<TARGET_FILE:tutorial_path_driver> ${VANTARRA_GAME_DIR}
      "the career's tutorial ${part}" ${from} ${career_folders}/after_${part} ${part}
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
    PROPERTIES COST 1000 FIXTURES_SETUP career_${part} ${after_before})
endforeach()

# The first career zoo played to a win by SDL mouse and key events, in two
# more parts of the career: part 6 loads the automatic save of scenario 6,
# which part 5 began from the map, builds two fenced exhibits with gates,
# adopts two pairs of animals and hires a keeper, and saves the game;
# part 7 loads that save and runs the game fast through the animals' first
# month and on to the win, the result forms and the map with the next node
# open. They run long, so they start first.
add_executable(scenario_path_driver ${CMAKE_CURRENT_LIST_DIR}/scenario_path_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(scenario_path_driver PRIVATE vantarra_game)
add_dependencies(scenario_path_driver vantarra_data)
foreach(part 6 7)
  math(EXPR before "${part} - 1")
  vantarra_program_test(program.career_${part} CEILING 2400
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/career_run.sh $<TARGET_FILE:scenario_path_driver> ${VANTARRA_GAME_DIR}
      "the career's scenario 6, part ${part}" ${career_folders}/after_${before} ${career_folders}/after_${part} ${part}
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
    PROPERTIES COST 1000 FIXTURES_SETUP career_${part} FIXTURES_REQUIRED career_${before})
endforeach()

# A free zoo laid out by single clicks of SDL mouse events at human speed:
# the report, the system menu and its question with the pointer resting on
# the zoo beside them and no help box over them; a pen of two L-drags whose
# fence stands on its outline alone, ten gates in its fence and ten sika deer
# in it, ten stalls beside a path, each by one click held 60 to 180 ms; the
# adoption's tick and the bar's ADOPT after a right click, twice each.
add_executable(placing_run_driver ${CMAKE_CURRENT_LIST_DIR}/placing_run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/gl_driver_pin.cpp)
target_link_libraries(placing_run_driver PRIVATE vantarra_game)
add_dependencies(placing_run_driver vantarra_data)
vantarra_program_test(program.placing_run CEILING 900
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/driver_run.sh $<TARGET_FILE:placing_run_driver> ${VANTARRA_GAME_DIR} "a zoo laid out by single clicks"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")
