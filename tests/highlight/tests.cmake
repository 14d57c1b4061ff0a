hekiken_add_test(highlight/tst_code_points CORE)
hekiken_add_test(highlight/tst_lexer CORE)
