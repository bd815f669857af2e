# Whole-program tests: they run the built game executable.
add_test(NAME program.single_copy_and_sigterm
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/single_copy_and_sigterm.sh $<TARGET_FILE:vantarra>)
set_tests_properties(program.single_copy_and_sigterm PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null" TIMEOUT 120)
