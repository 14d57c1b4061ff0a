hekiken_add_test(app/tst_main_menus UI)
hekiken_add_test(app/tst_startup UI)
hekiken_add_test(app/tst_bindings UI)
hekiken_add_test(app/tst_highlighting UI)
