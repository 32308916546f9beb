# Writes OUTPUT, the source of builtInFiles() or of FUNCTION, declared in INCLUDE, from the files under FOLDER.
if(NOT FUNCTION)
    set(FUNCTION builtInFiles)
    set(INCLUDE core/install/built_in_files.h)
endif()
file(GLOB_RECURSE names RELATIVE ${FOLDER} ${FOLDER}/*)
set(rows "")
foreach(name IN LISTS names)
    file(READ ${FOLDER}/${name} hex HEX)
    file(SIZE ${FOLDER}/${name} size)
    string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
    string(APPEND rows "        {\"${name}\", {\"${escaped}\", ${size}}},\n")
endforeach()
file(WRITE ${OUTPUT} "#include \"${INCLUDE}\"

std::vector<torvik::BuiltInFile> torvik::${FUNCTION}() {
    return {
${rows}    };
}
")
