# Warnings for our own targets only; third-party headers come in as system includes.
function(razvilka_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  endif()
endfunction()

# The format library is plain C++ and is held to the stricter numeric checks too.
function(razvilka_strict_warnings target)
  razvilka_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion -Wold-style-cast)
  endif()
endfunction()
