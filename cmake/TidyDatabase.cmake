# cmake -D build=FOLDER -P TidyDatabase.cmake: writes FOLDER/tidy/compile_commands.json, the build's compile commands
# with each $$ as the $ it stands for: the Makefiles' escape for make is copied there too
file(READ ${build}/compile_commands.json commands)
string(REPLACE "$$" "$" commands "${commands}")
file(WRITE ${build}/tidy/compile_commands.json "${commands}")
