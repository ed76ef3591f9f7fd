// pinflow_image_check FILE WIDTH HEIGHT [--region X Y W H RRGGBB TOLERANCE SHARE | --same OTHER | --differs OTHER]...:
// exits 0 when FILE is a PNG of that size showing a drawn scene (many colours, none covering most of it); for each
// region (pixels, from the top left) at least SHARE (0..1) of its pixels lie within TOLERANCE (0..255 per channel)
// of the colour; it is pixel for pixel the same as OTHER, or not. 1 with the reason otherwise.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
// One --region option: a rectangle in pixels, the colour as 0xRRGGBB, the allowed difference per
// channel and the least share of matching pixels. main fills it by position, so the order of the
// fields matters.
struct Region
{
    int x, y, w, h;
    Uint32 rgb;
    int tolerance;
    double share;
};

// Converts whatever format the file has to 32 bits a pixel, because the rest of the program reads
// pixels as Uint32. The caller owns the result and frees it; an unreadable file gives null after a
// message.
SDL_Surface* Load(const char* file)
{
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded)
    {
        std::fprintf(stderr, "%s: not a readable image: %s\n", file, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return image;
}

// Pixels that differ between two images of the same size; -1 when the sizes differ.
long Differing(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h)
        return -1;
    long count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
        {
            // pitch is the length of a row in bytes and may include padding, so pitch / 4 rather
            // than the width steps from row to row. The mask drops alpha: only colour counts as a
            // difference.
            const Uint32 pa = static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x] & 0xFFFFFFu;
            const Uint32 pb = static_cast<Uint32*>(b->pixels)[y * (b->pitch / 4) + x] & 0xFFFFFFu;
            count += pa != pb ? 1 : 0;
        }
    return count;
}

// Compares channel by channel, with the tolerance included: 0x102030 is near 0x122030 at tolerance
// 2, since red differs by exactly 2, but not at tolerance 1.
bool Near(Uint32 pixel, Uint32 rgb, int tolerance)
{
    // Shifts 0, 8 and 16 pick blue, green and red; alpha is left out.
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: pinflow_image_check FILE WIDTH HEIGHT [--region X Y W H RRGGBB TOLERANCE "
                             "SHARE | --same OTHER | --differs OTHER]...\n");
        // Wrong usage exits with 2, which keeps it apart from 1, a check that failed.
        return 2;
    }
    SDL_Surface* image = Load(argv[1]);
    if (!image)
        return 1;
    int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (!image || image->w != width || image->h != height)
    {
        std::fprintf(stderr, "%s: expected %dx%d, found %dx%d\n", argv[1], width, height, image ? image->w : 0,
                     image ? image->h : 0);
        return 1;
    }
    auto* pixels = static_cast<Uint32*>(image->pixels);
    const int stride = image->pitch / 4;
    std::map<Uint32, int> counts;
    int total = 0;
    // Every second pixel of every second row is enough for the colour statistics: a 540x960 image
    // gives 270 * 480 = 129600 samples. The later comparisons look at each pixel.
    for (int y = 0; y < image->h; y += 2)
        for (int x = 0; x < image->w; x += 2)
        {
            ++counts[pixels[y * stride + x] & 0xFFFFFFu];
            ++total;
        }
    int commonest = 0;
    for (const auto& [color, count] : counts)
        commonest = count > commonest ? count : commonest;
    double share = static_cast<double>(commonest) / total;
    std::printf("%s: %zu colours, the commonest covers %.1f%%\n", argv[1], counts.size(), share * 100.0);
    int status = 0;
    // Both limits apply to the samples, so a small image cannot pass: 62x62 gives 31 * 31 = 961
    // samples, fewer than the 1000 colours needed. A failure only sets the status, so the
    // remaining options are still checked and reported.
    if (counts.size() < 1000 || share > 0.5)
    {
        std::fprintf(stderr, "%s: looks blank\n", argv[1]);
        status = 1;
    }
    // No step in the loop header: each option moves i past itself and its own values, 2 places for
    // a comparison and 8 for a region.
    for (int i = 4; i < argc;)
    {
        const std::string option = argv[i];
        if ((option == "--same" || option == "--differs") && i + 1 < argc)
        {
            SDL_Surface* other = Load(argv[i + 1]);
            // -1 stands for an unreadable file as well as for a different size, and fails --same
            // and --differs alike.
            const long differing = other ? Differing(image, other) : -1;
            if (other)
                SDL_FreeSurface(other);
            std::printf("%s: %ld pixels differ from %s\n", argv[1], differing, argv[i + 1]);
            // With 0 differing pixels the right side is true, so --same passes and --differs
            // fails; with 5 it is the other way round.
            if (differing < 0 || (option == "--same") != (differing == 0))
            {
                std::fprintf(stderr, "%s: expected it to be %s %s\n", argv[1],
                             option == "--same" ? "the same as" : "different from", argv[i + 1]);
                status = 1;
            }
            i += 2;
            continue;
        }
        // The last of the seven values sits at i + 7, which must still be inside argv. A
        // comparison without its file name also ends up here.
        if (option != "--region" || i + 7 >= argc)
        {
            std::fprintf(stderr, "unknown or incomplete option %s\n", argv[i]);
            SDL_FreeSurface(image);
            return 2;
        }
        const Region r{std::atoi(argv[i + 1]),
                       std::atoi(argv[i + 2]),
                       std::atoi(argv[i + 3]),
                       std::atoi(argv[i + 4]),
                       static_cast<Uint32>(std::strtoul(argv[i + 5], nullptr, 16)),
                       std::atoi(argv[i + 6]),
                       std::atof(argv[i + 7])};
        int inside = 0, matching = 0;
        // The region is clipped to the image, and only pixels inside count: X -10 with W 30 checks
        // columns 0 to 19.
        for (int y = std::max(0, r.y); y < std::min(image->h, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(image->w, r.x + r.w); ++x)
            {
                ++inside;
                matching += Near(pixels[y * stride + x], r.rgb, r.tolerance) ? 1 : 0;
            }
        // A region wholly outside the image has no pixels and counts as 0, so it fails for any
        // share above 0.
        const double found = inside > 0 ? static_cast<double>(matching) / inside : 0.0;
        std::printf("%s: region %d,%d %dx%d is %.0f%% #%06X\n", argv[1], r.x, r.y, r.w, r.h, found * 100.0, r.rgb);
        if (found < r.share)
        {
            std::fprintf(stderr, "%s: region %d,%d %dx%d: %.0f%% near #%06X, expected %.0f%%\n", argv[1], r.x, r.y, r.w,
                         r.h, found * 100.0, r.rgb, r.share * 100.0);
            status = 1;
        }
        i += 8;
    }
    SDL_FreeSurface(image);
    return status;
}
