/*
 * Blends runs of 32-bit ARGB pixels in plain memory, with SSE2 for groups of four and scalar code
 * for the rest. Each public function walks the run once: the vector loop takes whole groups, and
 * the scalar loop picks up at the same index for the last zero to three pixels, or for the whole
 * run when SSE2 is absent. The vector helpers work in 16-bit lanes and repeat the scalar helpers'
 * rounding, so a pixel gets the same value whichever loop reaches it. A change to one half of such
 * a pair needs the same change in the other.
 */
#include "PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::PixelBlend
{
namespace
{
// Two ARGB values mixed byte by byte, `share` of 256 of the second, rounded.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t share)
{
    // `share` must lie in 0..256, or this subtraction wraps round. Bytes 100 and 200 with a share
    // of 64 give (100 * 192 + 200 * 64 + 128) >> 8 = 125.
    const uint32_t keep = 256u - share;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((p >> shift) & 0xFFu) * keep + ((q >> shift) & 0xFFu) * share + 128u) >> 8) << shift;
    return out;
}

// x / 255 rounded, exact for 0 <= x <= 255 * 255, in 16 bits.
inline uint32_t Div255(uint32_t x)
{
    // 200 * 128 = 25600 becomes 25728, then (25728 + 100) >> 8 = 100. The largest input, 65025,
    // peaks at 65407, so the vector version fits an unsigned 16-bit lane.
    x += 128u;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t BlendPixel(uint32_t source, uint32_t target)
{
    // The alpha has to be read before the next statement overwrites it with 255. With source and
    // target alpha both 128, the alpha byte becomes (255 * 128 + 128 * 127) / 255, rounded to 192.
    const uint32_t a = source >> 24, keep = 255u - a;
    // The alpha byte takes a full source value, so one formula gives all four bytes.
    source |= 0xFF000000u;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Div255(((source >> shift) & 0xFFu) * a + ((target >> shift) & 0xFFu) * keep) << shift;
    return out;
}

#if defined(__SSE2__)
// Two pixels of source over two of target, each byte in a 16-bit lane.
inline __m128i BlendLanes(__m128i source, __m128i target)
{
    const __m128i half = _mm_set1_epi16(128);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // Copies lane 3 of each half, the pixel's alpha, over all four of its lanes. This must come
    // before the OR below, which sets that lane to 255.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    source = _mm_or_si128(source, alphaLanes);
    // The two weights add up to 255, so the sum stays within 65025 and the low 16 bits of the
    // products lose nothing.
    __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(target, _mm_sub_epi16(full, alpha)));
    mixed = _mm_add_epi16(mixed, half);
    return _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_epi16(mixed, 8)), 8);
}

// Two pixels of p and q mixed by per-lane shares of q, each byte in a 16-bit lane.
inline __m128i MixLanes(__m128i p, __m128i q, __m128i share)
{
    const __m128i whole = _mm_set1_epi16(256);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(whole, share)), _mm_mullo_epi16(q, share));
    // The sum reaches at most 255 * 256 + 128 = 65408, which fits only as an unsigned value, hence
    // the logical shift.
    return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
}
#endif
} // namespace

void Over(const uint32_t* source, uint32_t* target, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Groups are loaded and stored unaligned, so neither pointer needs 16-byte alignment.
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_and_si128(s, opaque);
        // Runs of clear pixels leave the target; runs of opaque ones replace it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), s);
            continue;
        }
        // A group of mixed alphas blends all four pixels. Those with alpha 0 or 255 come out as
        // the target or the source exactly, as in the scalar loop.
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(t, zero));
        const __m128i high = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(t, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
    {
        const uint32_t a = source[i] >> 24;
        if (a == 255)
            target[i] = source[i];
        else if (a != 0)
            target[i] = BlendPixel(source[i], target[i]);
    }
}

void MixedOver(const uint32_t* upper, const uint32_t* lower, uint32_t lowerShare, uint32_t* target, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // One share serves the entire row, and its range of 0..256 fits a signed 16-bit lane.
    const __m128i share = _mm_set1_epi16(static_cast<short>(lowerShare));
    for (; i + 4 <= count; i += 4)
    {
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        // Both inputs must be zero in colour as well as alpha to skip the group. Their mix is then
        // zero, and alpha 0 leaves the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(up, down), zero)) == 0xFFFF)
            continue;
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = BlendLanes(MixLanes(_mm_unpacklo_epi8(up, zero), _mm_unpacklo_epi8(down, zero), share),
                                       _mm_unpacklo_epi8(t, zero));
        const __m128i high = BlendLanes(MixLanes(_mm_unpackhi_epi8(up, zero), _mm_unpackhi_epi8(down, zero), share),
                                        _mm_unpackhi_epi8(t, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        if ((upper[i] | lower[i]) != 0)
            target[i] = BlendPixel(Mix(upper[i], lower[i], lowerShare), target[i]);
}

void Filter(const uint32_t* row, const int* left, const uint32_t* share, uint32_t* out, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4)
    {
        const int* l = left + i;
        // The arguments run from the highest lane to the lowest, so pixel `i` lands in the lowest
        // lane and matches the store to `out + i`.
        const __m128i p = _mm_set_epi32(static_cast<int>(row[l[3]]), static_cast<int>(row[l[2]]),
                                        static_cast<int>(row[l[1]]), static_cast<int>(row[l[0]]));
        // The right neighbour is read even when its share is 0, so `row` needs a readable cell at
        // `left[i] + 1` for the last index too.
        const __m128i q = _mm_set_epi32(static_cast<int>(row[l[3] + 1]), static_cast<int>(row[l[2] + 1]),
                                        static_cast<int>(row[l[1] + 1]), static_cast<int>(row[l[0] + 1]));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(p, q), zero)) == 0xFFFF)
        {
            // The result replaces `out` rather than blending into it, so clear groups must be
            // written as zeros or old pixels would remain.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), zero);
            continue;
        }
        const uint32_t* s = share + i;
        // Unlike in MixedOver, the share differs from pixel to pixel: the lower four lanes take
        // that of the group's first pixel, the upper four that of its second.
        const __m128i lowShare = _mm_set_epi16(
            static_cast<short>(s[1]), static_cast<short>(s[1]), static_cast<short>(s[1]), static_cast<short>(s[1]),
            static_cast<short>(s[0]), static_cast<short>(s[0]), static_cast<short>(s[0]), static_cast<short>(s[0]));
        const __m128i highShare = _mm_set_epi16(
            static_cast<short>(s[3]), static_cast<short>(s[3]), static_cast<short>(s[3]), static_cast<short>(s[3]),
            static_cast<short>(s[2]), static_cast<short>(s[2]), static_cast<short>(s[2]), static_cast<short>(s[2]));
        const __m128i low = MixLanes(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), lowShare);
        const __m128i high = MixLanes(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), highShare);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
    {
        const uint32_t p = row[left[i]], q = row[left[i] + 1];
        out[i] = (p | q) == 0 ? 0u : Mix(p, q, share[i]);
    }
}
} // namespace platform::PixelBlend
