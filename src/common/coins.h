#pragma once
// Sums of coins and item counts that stay within an int: a payout on a full purse leaves it
// full instead of wrapping it negative, and nothing takes a purse below nothing.

#include <climits>

namespace zd::coins {

inline int add(int have, int more) {
    int sum = 0;
    if (!__builtin_add_overflow(have, more, &sum)) return sum < 0 && more < 0 ? 0 : sum;
    return more > 0 ? INT_MAX : 0;
}

inline int times(int amount, int factor) {
    int product = 0;
    if (!__builtin_mul_overflow(amount, factor, &product)) return product;
    return (amount > 0) == (factor > 0) ? INT_MAX : 0;
}

}  // namespace zd::coins
