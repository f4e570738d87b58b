# Writes a folder's registration function from its headers: every class declared with
# ZD_COMPONENT is added to the type registry, and every asset loader the headers declare as
# `void register_..._loader();` is installed. Run as
#   cmake -DFUNCTION=register_x_types -DOUTPUT=file.cpp -DSOURCE_ROOT=src -DHEADERS="a.h;b.h" -P
# The output is rewritten only when it changes, so an edit elsewhere rebuilds nothing.

set(includes "")
set(adds "")
set(loaders "")
list(SORT HEADERS)
foreach(header IN LISTS HEADERS)
  file(READ ${header} text)
  string(REGEX MATCHALL "\n[ \t]*ZD_COMPONENT\\([ \t]*[A-Za-z_][A-Za-z0-9_]*" components "${text}")
  string(REGEX MATCHALL "void[ \t]+register_[a-z0-9_]+_loader\\(\\)" found_loaders "${text}")
  if(NOT components AND NOT found_loaders)
    continue()
  endif()
  file(RELATIVE_PATH include ${SOURCE_ROOT} ${header})
  string(APPEND includes "#include \"${include}\"\n")
  string(REGEX MATCH "namespace[ \t]+(zd(::[A-Za-z_][A-Za-z0-9_]*)*)[ \t]*\\{" ns "${text}")
  set(ns ${CMAKE_MATCH_1})
  if(NOT ns)
    message(FATAL_ERROR "${header}: components are declared outside namespace zd")
  endif()
  foreach(component IN LISTS components)
    string(REGEX REPLACE "[ \t\n]*ZD_COMPONENT\\([ \t]*" "" type "${component}")
    string(APPEND adds "    add_component_type<::${ns}::${type}>(r);\n")
  endforeach()
  foreach(loader IN LISTS found_loaders)
    string(REGEX REPLACE "void[ \t]+" "" call "${loader}")
    string(APPEND loaders "    ::${ns}::${call};\n")
  endforeach()
endforeach()

file(WRITE ${OUTPUT}.new
"// Made by cmake/register_types.cmake from the ZD_COMPONENT declarations of this folder.
#include \"platform/core/reflect.h\"

${includes}
namespace zd {

void ${FUNCTION}() {
    auto& r = TypeRegistry::instance();
${adds}${loaders}}

}  // namespace zd
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
