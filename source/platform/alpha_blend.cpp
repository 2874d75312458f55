// Alpha blending of premultiplied pictures (AC_SRC_OVER), with constant alpha and stretching.
#include "platform/blits.h"

#include "platform/blit_geometry.h"
#include "platform/draw_context_qt.h"
#include "platform/surface_qt.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && defined(__GNUC__)
// Draws a premultiplied picture over another with one constant alpha, stretching it where the
// sizes differ. alphaBlend checks the request, lets planBlit split the target into pieces and
// blends each piece row by row through blendRow; a request planBlit declines goes to a QPainter
// instead. blendRow starts with the widest vector routine the processor has and passes what is
// left to narrower ones, so the AVX2, SSE2 and scalar versions must give the same bytes, or seams
// would show inside a row. The layOverWithToolkit pair draws whole pictures with QPainter.
#define ZARVONNE_BLEND_X86 1
#include <immintrin.h>
#else
#define ZARVONNE_BLEND_X86 0
#endif

namespace platform {

namespace {

// Every byte of p times a / 255, rounded to the nearest integer: two bytes at a time in 16-bit
// lanes, exact for all byte values (a product plus rounding stays below 65536).
inline Pixel byteMul(Pixel p, std::uint32_t a)
{
    auto lanes = [a](std::uint32_t x) {
        // Adding t >> 8 to t before the final shift divides by 255 rather than 256. For 200 times
        // 128, t is 25728, the sum 25828 and the result 100, where the exact value is about 100.4.
        std::uint32_t t = x * a + 0x00800080u;
        return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return lanes(p & 0x00FF00FFu) | (lanes((p >> 8) & 0x00FF00FFu) << 8);
}

// Bytewise sum clamped at 255, for sources that are not properly premultiplied.
inline Pixel saturatingAdd(Pixel a, Pixel b)
{
    auto lanes = [](std::uint32_t x, std::uint32_t y) {
        std::uint32_t t = x + y;
        // A lane that passed 255 has bit 8 set and gets 0xFF or-ed in; another gets only bit 8,
        // which the mask removes. 200 + 100 = 300 has the bit, so that lane becomes 255.
        t |= 0x01000100u - ((t >> 8) & 0x00010001u);
        return t & 0x00FF00FFu;
    };
    return lanes(a & 0x00FF00FFu, b & 0x00FF00FFu) | (lanes((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu) << 8);
}

// A source already scaled by the constant alpha over the destination.
inline Pixel over(Pixel s, Pixel d) { return saturatingAdd(s, byteMul(d, 255 - (s >> 24))); }

void blendRowScalar(Pixel* out, const Pixel* in, int n, std::uint32_t ca, bool useSourceAlpha)
{
    if (ca == 255 && useSourceAlpha) {
        for (int i = 0; i < n; ++i) {
            const Pixel s = in[i];
            // Solid pixels replace the target and all-zero ones leave it. The second test is on
            // the whole pixel, not its alpha: a pixel with alpha 0 and some colour still adds that
            // colour.
            if ((s >> 24) == 0xFF)
                out[i] = s;
            else if (s != 0)
                out[i] = over(s, out[i]);
        }
        return;
    }
    // Without source alpha each pixel counts as solid before the constant scales it, so its alpha
    // becomes ca. A source byte of 200 over 50 with ca 128 gives 100 + 25 = 125.
    const Pixel opaque = useSourceAlpha ? 0 : 0xFF000000u;
    for (int i = 0; i < n; ++i)
        out[i] = over(byteMul(in[i] | opaque, ca), out[i]);
}

#if ZARVONNE_BLEND_X86

// The same arithmetic as byteMul and over above, four pixels to a register with each byte in a
// 16-bit lane, so every result matches the scalar one bit for bit.
inline __m128i mulLanes(__m128i x, __m128i a)
{
    // The largest sum, 255 * 255 + 128 = 65153, fits a lane only as an unsigned number, hence the
    // logical shifts.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i mulBytes(__m128i p, __m128i a)
{
    const __m128i zero = _mm_setzero_si128();
    // Lanes hold at most 255 here, so the saturating pack changes no value.
    return _mm_packus_epi16(mulLanes(_mm_unpacklo_epi8(p, zero), a), mulLanes(_mm_unpackhi_epi8(p, zero), a));
}

inline __m128i over4(__m128i s, __m128i d)
{
    // 255 - alpha of each pixel, spread over that pixel's four 16-bit lanes.
    __m128i inv = _mm_xor_si128(_mm_srli_epi32(s, 24), _mm_set1_epi32(0xFF));
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = mulLanes(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inv, inv));
    const __m128i hi = mulLanes(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inv, inv));
    // The saturating add does here what saturatingAdd does for a single pixel.
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

// Pixels done; the caller finishes the tail.
int blendRowSse2(Pixel* out, const Pixel* in, int n, std::uint32_t ca, bool useSourceAlpha)
{
    int i = 0;
    if (ca == 255 && useSourceAlpha) {
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        // Stops when fewer than four pixels remain, so nothing past n is read or written. The
        // loads and stores are unaligned ones because a piece may start at any pixel of a row.
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            auto* to = reinterpret_cast<__m128i*>(out + i);
            // Pictures are mostly runs of solid and of clear pixels.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xFFFF)
                _mm_storeu_si128(to, s);
            else if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) != 0xFFFF)
                _mm_storeu_si128(to, over4(s, _mm_loadu_si128(to)));
        }
        return i;
    }
    const __m128i opaque = _mm_set1_epi32(useSourceAlpha ? 0 : static_cast<int>(0xFF000000u));
    const __m128i a = _mm_set1_epi16(static_cast<short>(ca));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = mulBytes(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), opaque), a);
        auto* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, over4(s, _mm_loadu_si128(to)));
    }
    return i;
}

// Lets the marked functions use AVX2 instructions while the rest of the file keeps to the general
// build target. They may be called only after hasAvx2 said yes; on a processor without AVX2 they
// would stop the program with an illegal instruction.
#define ZARVONNE_AVX2 __attribute__((target("avx2")))

ZARVONNE_AVX2 inline __m256i mulLanes8(__m256i x, __m256i a)
{
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Unpacking and packing stay within each 128-bit half, so pixels come back where they were.
ZARVONNE_AVX2 inline __m256i mulBytes8(__m256i p, __m256i a)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(mulLanes8(_mm256_unpacklo_epi8(p, zero), a),
                               mulLanes8(_mm256_unpackhi_epi8(p, zero), a));
}

ZARVONNE_AVX2 inline __m256i over8(__m256i s, __m256i d)
{
    __m256i inv = _mm256_xor_si256(_mm256_srli_epi32(s, 24), _mm256_set1_epi32(0xFF));
    inv = _mm256_or_si256(inv, _mm256_slli_epi32(inv, 16));
    const __m256i zero = _mm256_setzero_si256();
    // d and inv are unpacked in the same way within each 128-bit half, so each pixel meets its own
    // factor and the pack restores the order.
    const __m256i lo = mulLanes8(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(inv, inv));
    const __m256i hi = mulLanes8(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(inv, inv));
    return _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi));
}

ZARVONNE_AVX2 int blendRowAvx2(Pixel* out, const Pixel* in, int n, std::uint32_t ca, bool useSourceAlpha)
{
    int i = 0;
    if (ca == 255 && useSourceAlpha) {
        const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 8 <= n; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
            auto* to = reinterpret_cast<__m256i*>(out + i);
            // testc is true when all the alpha bits are set, so the eight pixels are solid; testz
            // is true when all eight are zero and the target can stay as it is.
            if (_mm256_testc_si256(s, alpha))
                _mm256_storeu_si256(to, s);
            else if (!_mm256_testz_si256(s, s))
                _mm256_storeu_si256(to, over8(s, _mm256_loadu_si256(to)));
        }
        return i;
    }
    const __m256i opaque = _mm256_set1_epi32(useSourceAlpha ? 0 : static_cast<int>(0xFF000000u));
    const __m256i a = _mm256_set1_epi16(static_cast<short>(ca));
    for (; i + 8 <= n; i += 8) {
        const __m256i s =
            mulBytes8(_mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)), opaque), a);
        auto* to = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(to, over8(s, _mm256_loadu_si256(to)));
    }
    return i;
}

bool hasAvx2()
{
    // The processor is asked once; later rows reuse the answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

void blendRow(Pixel* out, const Pixel* in, int n, std::uint32_t ca, bool useSourceAlpha)
{
    // Full constant alpha without source alpha is a plain copy with the alpha byte forced to 255.
    if (ca == 255 && !useSourceAlpha) {
        for (int i = 0; i < n; ++i)
            out[i] = in[i] | 0xFF000000u;
        return;
    }
    int done = 0;
#if ZARVONNE_BLEND_X86
    // Eight at a time where the processor can, then four, then one by one.
    if (hasAvx2())
        done = blendRowAvx2(out, in, n, ca, useSourceAlpha);
    // A row of 15 pixels gets 8 from AVX2, 4 from here and 3 from the scalar loop; without AVX2
    // the split is 12 and 3.
    done += blendRowSse2(out + done, in + done, n - done, ca, useSourceAlpha);
#endif
    blendRowScalar(out + done, in + done, n - done, ca, useSourceAlpha);
}

bool paintedBlend(DrawContext& dst, int x, int y, int width, int height, const Surface& src, int sx, int sy,
                  int sourceWidth, int sourceHeight, BlendFunction blend)
{
    // The copy is independent of the surface, so source and target may be the same picture.
    QImage part = src.impl()->image.copy(sx, sy, sourceWidth, sourceHeight);
    if (!blend.useSourceAlpha)
        part = part.convertToFormat(QImage::Format_RGB32);
    QPainter p;
    if (!beginPainter(dst, p))
        return true;
    p.setOpacity(blend.constantAlpha / 255.0);
    p.drawImage(QRect(x, y, width, height), part);
    return true;
}

}  // namespace

bool alphaBlend(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
                int sourceWidth, int sourceHeight, BlendFunction blend)
{
    Surface* d = dst.target();
    const Surface* s = src.target();
    if (d == nullptr || s == nullptr || d->isNull() || s->isNull())
        return false;
    if (d->format() != SurfaceFormat::Argb32 || s->format() != SurfaceFormat::Argb32)
        return false;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    // Comparing with width minus sx, rather than adding sx and sourceWidth, keeps huge sizes from
    // overflowing an int.
    if (sx < 0 || sy < 0 || sourceWidth > s->width() - sx || sourceHeight > s->height() - sy)
        return false;
    // Having nothing to draw counts as success, here and for an empty plan below.
    if (blend.constantAlpha == 0)
        return true;
    // Kept between calls: small blits by the thousand would otherwise allocate each time.
    thread_local BlitGeometry g;
    if (!planBlit(dst, x, y, width, height, *s, sx, sy, sourceWidth, sourceHeight, g))
        return paintedBlend(dst, x, y, width, height, *s, sx, sy, sourceWidth, sourceHeight, blend);
    if (g.pieces.empty())
        return true;

    const Surface* source = s;
    int offsetX = 0;
    int offsetY = 0;
    Surface snapshot;
    // Drawing a surface onto itself could read pixels already blended, so the source is taken from
    // a snapshot. The offsets turn surface coordinates into the snapshot's own.
    if (s == d) {
        snapshot = snapshotSource(*s, g, offsetX, offsetY);
        if (snapshot.isNull())
            return false;
        source = &snapshot;
    }
    thread_local std::vector<Pixel> row;
    for (const Rect& piece : g.pieces) {
        const int n = piece.width();
        if (g.stretched)
            row.resize(static_cast<std::size_t>(n));
        for (int y2 = piece.top; y2 < piece.bottom; ++y2) {
            const Pixel* in = source->row(g.rowOf(y2) - offsetY);
            const Pixel* from = in;
            // blendRow needs its source pixels side by side, so a stretched row is first gathered
            // pixel by pixel; otherwise it reads straight from the source row.
            if (g.stretched) {
                for (int i = 0; i < n; ++i)
                    row[static_cast<std::size_t>(i)] = in[g.columnOf(piece.left + i) - offsetX];
                from = row.data();
            } else {
                from = in + (g.columnOf(piece.left) - offsetX);
            }
            blendRow(d->row(y2) + piece.left, from, n, blend.constantAlpha, blend.useSourceAlpha);
        }
    }
    return true;
}

bool layOverWithToolkit(DrawContext& dst, int x, int y, const Surface& src)
{
    if (src.isNull() || src.format() != SurfaceFormat::Argb32)
        return false;
    QPainter p;
    if (!beginPainter(dst, p))
        return false;
    p.drawImage(QPoint(x, y), src.impl()->image);
    return true;
}

// One painter serves all placements, and later ones are drawn over earlier ones. Unusable surfaces
// are skipped, and the answer is true when at least one was drawn.
bool layOverWithToolkit(DrawContext& dst, std::span<const SurfacePlacement> placements)
{
    QPainter p;
    if (placements.empty() || !beginPainter(dst, p))
        return false;
    bool laid = false;
    for (const SurfacePlacement& placed : placements) {
        if (placed.surface == nullptr || placed.surface->isNull() || placed.surface->format() != SurfaceFormat::Argb32)
            continue;
        p.drawImage(QPoint(placed.x, placed.y), placed.surface->impl()->image);
        laid = true;
    }
    return laid;
}

}  // namespace platform
