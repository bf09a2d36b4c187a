# Warnings are errors everywhere; the numerical code also needs strict IEEE
# double arithmetic (no contraction into fused multiply-add, no fast-math),
# because it relies on infinities and NaN passing through and on NaN
# comparisons being false.
function(tirvel_strict_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffp-contract=off
                                           -fno-fast-math -fno-finite-math-only)
endfunction()
