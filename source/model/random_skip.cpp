// Jumping the random generator ahead over draws whose results nobody reads.
#include "model/random_skip.h"

void skipRandomDraws(std::uint32_t& state, std::uint64_t count)
{
    // The generator is x' = a x + c (mod 2^32). Composing the step with itself gives another
    // step of the same form, so the n-fold step is built from the squares of the single one.
    std::uint32_t stepMul = 214013u;
    std::uint32_t stepAdd = 2531011u;
    std::uint32_t mul = 1u;
    std::uint32_t add = 0u;
    while (count != 0) {
        if ((count & 1u) != 0) {
            mul *= stepMul;
            add = add * stepMul + stepAdd;
        }
        stepAdd = (stepMul + 1u) * stepAdd;
        stepMul *= stepMul;
        count >>= 1u;
    }
    state = mul * state + add;
}
