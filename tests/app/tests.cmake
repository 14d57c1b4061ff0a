hekiken_add_test(app/tst_main_menus UI)
hekiken_add_test(app/tst_startup UI)
hekiken_add_test(app/tst_command_line_open UI)
hekiken_add_test(app/tst_app_icon_files CORE)
hekiken_add_test(app/tst_bindings UI)
hekiken_add_test(app/tst_application_keys UI)
hekiken_add_test(app/tst_highlighting UI)
add_test(NAME app/command_line_program
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/check_command_line.sh $<TARGET_FILE:hekiken>)
