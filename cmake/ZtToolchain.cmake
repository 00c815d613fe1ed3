# Compiler launcher, warnings and sanitizers shared by every target.

find_program(ZT_CCACHE ccache)
if(ZT_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZT_CCACHE})
endif()

if(ZT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(zt_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()
