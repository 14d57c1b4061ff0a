hekiken_add_test(colour/tst_hex_colour CORE)
hekiken_add_test(colour/tst_colour_table CORE)
hekiken_add_test(colour/tst_default_colours CORE)
hekiken_add_test(colour/tst_theme_colours CORE)
