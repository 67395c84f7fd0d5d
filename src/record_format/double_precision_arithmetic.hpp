#pragma once

// On 32-bit x86 the standard library's conversion may do its arithmetic in
// the x87 unit, which keeps 64-bit significands by default: a product
// rounded there and again to a double can miss the nearest double by one
// unit (1.708160860583125e+031 did). For the conversion the unit rounds to
// the 53 bits of a double, as SSE2 arithmetic does; the setting it had
// comes back after.
class double_precision_arithmetic {
public:
#if (defined(__i386__) || defined(_M_IX86)) && defined(__GNUC__)
    double_precision_arithmetic()
    {
        __asm__ volatile("fnstcw %0" : "=m"(saved_));
        const unsigned short fifty_three_bits = static_cast<unsigned short>((saved_ & ~0x300U) | 0x200U);
        __asm__ volatile("fldcw %0" : : "m"(fifty_three_bits));
    }
    ~double_precision_arithmetic() { __asm__ volatile("fldcw %0" : : "m"(saved_)); }

private:
    unsigned short saved_ = 0;
#else
    double_precision_arithmetic() = default;
#endif
    double_precision_arithmetic(const double_precision_arithmetic&) = delete;
    double_precision_arithmetic& operator=(const double_precision_arithmetic&) = delete;
};
