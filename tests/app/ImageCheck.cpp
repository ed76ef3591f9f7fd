// pinflow_image_check FILE WIDTH HEIGHT: exits 0 when FILE is a PNG of that size showing a drawn scene (many
// colours, none covering most of it), 1 with the reason otherwise.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: pinflow_image_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded)
    {
        std::fprintf(stderr, "%s: not a readable image: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (!image || image->w != width || image->h != height)
    {
        std::fprintf(stderr, "%s: expected %dx%d, found %dx%d\n", argv[1], width, height, image ? image->w : 0,
                     image ? image->h : 0);
        return 1;
    }
    std::map<Uint32, int> counts;
    int total = 0;
    auto* pixels = static_cast<Uint32*>(image->pixels);
    for (int y = 0; y < image->h; y += 2)
        for (int x = 0; x < image->w; x += 2)
        {
            ++counts[pixels[y * (image->pitch / 4) + x] & 0xFFFFFFu];
            ++total;
        }
    int commonest = 0;
    for (const auto& [color, count] : counts)
        commonest = count > commonest ? count : commonest;
    SDL_FreeSurface(image);
    double share = static_cast<double>(commonest) / total;
    std::printf("%s: %zu colours, the commonest covers %.1f%%\n", argv[1], counts.size(), share * 100.0);
    if (counts.size() < 1000 || share > 0.25)
    {
        std::fprintf(stderr, "%s: looks blank\n", argv[1]);
        return 1;
    }
    return 0;
}
