hekiken_add_test(text/tst_code_points CORE)
hekiken_add_test(text/tst_whole_number CORE)
