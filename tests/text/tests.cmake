hekiken_add_test(text/tst_code_points CORE)
