hekiken_add_test(files/tst_file_types CORE)
hekiken_add_test(files/tst_text_file_reader CORE)
hekiken_add_test(files/tst_text_file_writer CORE)
