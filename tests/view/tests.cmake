hekiken_add_test(view/tst_status_text CORE)
hekiken_add_test(view/tst_wheel_accumulator CORE)
hekiken_add_test(view/tst_font_zoom UI)
hekiken_add_test(view/tst_line_number_gutter UI)
