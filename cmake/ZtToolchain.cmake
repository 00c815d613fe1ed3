# Compiler launcher, warnings and sanitizers shared by every target.

find_program(ZT_CCACHE ccache)
if(ZT_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZT_CCACHE})
endif()

if(ZT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # clang 14's function-type check fails to compile inline coroutines at -O0 ("Cannot represent
  # a difference across sections"); g++ has no such check, so both compilers check the same.
  add_compile_options($<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  add_link_options(-fsanitize=address,undefined)
endif()

function(zt_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()
