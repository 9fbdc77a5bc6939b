# Writes OUTPUT, a C++ source defining `const char* const <Name>` in NAMESPACE for each file
# in FILES (Name is the file's name without extension), so the program carries the text and
# reads no file at run time. HEADER is included first and declares them.
#   cmake -DOUTPUT=x.cpp -DHEADER=a/b.h -DNAMESPACE=Engine::Shaders "-DFILES=a.glsl;b.glsl" -P EmbedText.cmake
foreach(required OUTPUT HEADER NAMESPACE FILES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "EmbedText.cmake needs -D${required}=...")
  endif()
endforeach()

set(delimiter "embed")
set(text "// Written by cmake/EmbedText.cmake from the files named below; edit those instead.\n")
string(APPEND text "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n")
foreach(file ${FILES})
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} content)
  string(FIND "${content}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains )${delimiter}\" and cannot be embedded as a raw string")
  endif()
  string(APPEND text "\n// ${file}\nconst char* const ${name} = R\"${delimiter}(${content})${delimiter}\";\n")
endforeach()
string(APPEND text "\n}  // namespace ${NAMESPACE}\n")

# Rewriting an unchanged file would rebuild its object for nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
  if(previous STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
