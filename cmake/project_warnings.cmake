# Warnings go on per target, through this interface library (the engine built on its own uses it
# too). PIZZA_WERROR makes them errors. Third-party headers come in as system headers (imported
# targets, SYSTEM), so these hold the project's own code only. The stricter ones: a value that may
# change on the way (a narrowing, a sign, an integer into a float) is written as a cast where it is
# meant; casts are C++'s; overrides and polymorphic bases say what they are.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                       -Wconversion -Wsign-conversion -Wold-style-cast -Wsuggest-override -Wnon-virtual-dtor
                       $<$<BOOL:${PIZZA_WERROR}>:-Werror>)
