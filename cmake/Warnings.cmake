# Warnings are shown everywhere and are errors only where TIRVEL_WERROR is on
# (the test builds): a compiler newer or older than ours must never stop a
# user's build over a warning. The numerical code also needs strict IEEE
# double arithmetic (no contraction into fused multiply-add, no fast-math),
# because it relies on infinities and NaN passing through and on NaN
# comparisons being false.
option(TIRVEL_WERROR "Treat compiler warnings as errors" OFF)

function(tirvel_strict_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off
                                           -fno-fast-math -fno-finite-math-only)
  if(TIRVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
