# Warnings go on per target, through this interface library (the engine built on its own uses it
# too). PIZZA_WERROR makes them errors.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                       $<$<BOOL:${PIZZA_WERROR}>:-Werror>)
