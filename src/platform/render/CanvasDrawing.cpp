/*
 * Draws the UI event system's list of images and labels into a pixel area, in list order. Each
 * item gets a Mapping from its own space to target pixels. An image then takes one of three
 * routes: a raised button face when it is a control's target graphic, a textured sprite when art
 * is found, or a plain shape. Button faces and plain shapes go through the draw cache under a hash
 * of their look, so whatever alters their pixels must be added to that hash. A label is composed
 * with its effects into one image by the label cache.
 */
#include "CanvasDrawing.h"

#include "ColorOps.h"
#include "ImageCache.h"
#include "Shadow.h"
#include "UIPass.h"

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayout.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
using colors::Shade;
using colors::WithAlpha;

const char* BUTTON_SPRITE = "Builtin/Button";

// Ties one draw item to the target area. It holds references only, so it must not outlive either
// of them.
struct Mapping
{
    const UIDrawItem& item;
    const PixelRect& area;
    Vector2 ToTarget(Vector2 local) const
    {
        return UIPass::ToTarget(area, UILayout::Apply(item.toScreen, local));
    }
    // Pixels per unit of the element's own space.
    float Scale() const
    {
        // Takes the square root of the area a unit square covers after toScreen, so uneven scaling
        // gives a mean: 2 across and 8 up gives 4. The absolute value accepts mirrored elements,
        // and the floor keeps a collapsed one from giving zero.
        Vector2 o = UILayout::Apply(item.toScreen, {0, 0});
        Vector2 x = UILayout::Apply(item.toScreen, {1, 0}) - o;
        Vector2 y = UILayout::Apply(item.toScreen, {0, 1}) - o;
        return std::sqrt(std::max(std::fabs(x.x * y.y - x.y * y.x), 1e-8f));
    }
    // Axis-aligned bounds of the element's rectangle, in target pixels.
    PixelRect Bounds() const
    {
        // All four corners are mapped because rotation can make any of them the outermost: a 100 x
        // 100 square turned by 45 degrees has bounds of about 141 x 141.
        const UIRect& r = item.rect;
        Vector2 corners[4] = {ToTarget(r.Min()), ToTarget({r.x + r.width, r.y}), ToTarget(r.Max()),
                              ToTarget({r.x, r.y + r.height})};
        Vector2 lo = corners[0], hi = corners[0];
        for (Vector2 c : corners)
        {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

// The control whose target graphic this image is: on its own node, or an ancestor's control pointing at it.
const Selectable* ControlOf(const Image& image)
{
    for (const Node* n = &image.GetNode(); n; n = n->Parent())
    {
        // Inactive or disabled components are passed over, so their image is drawn as an ordinary
        // sprite or shape.
        for (Selectable* s : n->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled() && s->TargetGraphic() == &image)
                return s;
        // The first round looks at the image's own node and the second at its direct parent, where
        // the search ends. A control higher up is not found.
        if (n != &image.GetNode())
            break;
    }
    return nullptr;
}

// A disabled control's face: a little nearer the disabled grey than its own brightness.
constexpr float GREY_MIX = 0.55f;
// The lip under a button's face and its corner radius scale with the canvas, never below half size.
constexpr float LIP_SHARE = 0.11f, MIN_LIP = 2.0f, MAX_LIP = 16.0f, MIN_LOOK_SCALE = 0.5f;
constexpr float RADIUS_SHARE = 0.32f, MAX_RADIUS = 26.0f;
// A pressed face sinks most of the way onto its lip.
constexpr float PRESS_SINK = 0.75f;

// Brightness replaces all three channels, so the hue is lost, while both sides of the mix carry
// the original alpha and the fade is unchanged.
Color Greyed(const Color& c)
{
    float grey = colors::Brightness(c);
    return colors::Mix({grey, grey, grey, c.a}, WithAlpha(colors::DISABLED_GREY, c.a), GREY_MIX);
}

void DrawButtonFace(UIPass& pass, Painter& painter, const Mapping& map, const Image& image,
                    Selectable::SelectionState state)
{
    PixelRect r = map.Bounds();
    // The tint already darkens pressed and fades disabled controls; the shape adds the raised look.
    Color face = image.DrawColor();
    if (state == Selectable::SelectionState::Disabled)
        face = Greyed(face);
    // A button 80 pixels high gets a lip of 8.8. The scale floor keeps the upper limit at 8 or
    // more, above MIN_LIP, as std::clamp needs its limits in order.
    float lip = std::clamp(r.h * LIP_SHARE, MIN_LIP, MAX_LIP * std::max(map.Scale(), MIN_LOOK_SCALE));
    bool pressed = state == Selectable::SelectionState::Pressed;
    float sink = pressed ? lip * PRESS_SINK : 0.0f;
    // At scale 1 a height of 80 gives a radius of 25.6; from about 81 pixels up the limit of 26
    // holds.
    float radius = std::min(r.h * RADIUS_SHARE, MAX_RADIUS * std::max(map.Scale(), MIN_LOOK_SCALE));

    // Three cards are stacked, each over the last: the dark base with its outline and shadow, the
    // face, then the gloss. The base always fills the whole rectangle, so pressing moves only the
    // face and the gloss.
    UIPass::CardLook base;
    base.top = Shade(face, -0.3f);
    base.bottom = Shade(face, -0.42f);
    base.radius = radius;
    base.outline = WithAlpha(Shade(face, -0.65f), face.a);
    base.outlineWidth = std::max(1.0f, lip * 0.3f);
    base.shadow = state == Selectable::SelectionState::Disabled ? 0.0f : (pressed ? lip * 0.25f : lip * 0.6f);
    pass.Card(painter, r, base);

    // The face is shorter than the base by the lip and slides down by the sink. With a lip of 8.8
    // a pressed face moves 6.6 and leaves 2.2 of the base showing below, so it never leaves the
    // rectangle.
    PixelRect top{r.x, r.y + sink, r.w, r.h - lip};
    UIPass::CardLook faceLook;
    faceLook.top = Shade(face, 0.12f);
    faceLook.bottom = Shade(face, -0.05f);
    faceLook.radius = radius;
    pass.Card(painter, top, faceLook);
    if (state != Selectable::SelectionState::Disabled)
    {
        float inset = std::min(top.h * 0.14f, radius * 0.6f);
        UIPass::CardLook gloss;
        // The gloss alpha is scaled by the face's, so the shine fades together with the button.
        gloss.top = WithAlpha(Color::White(), 0.32f * face.a);
        gloss.bottom = WithAlpha(Color::White(), 0.08f * face.a);
        gloss.radius = radius * 0.7f;
        pass.Card(painter, {top.x + inset, top.y + inset * 0.6f, top.w - inset * 2.0f, top.h * 0.42f}, gloss);
    }
}

// The polygon drawn `offset` away (an effect's copy) keeps the texture coordinates of where it is cut from.
void FillPolygon(Painter& painter, const Mapping& map, const std::vector<Vector2>& local, const UIRect& rect,
                 SDL_Texture* texture, const Color& color, Vector2 offset = {0.0f, 0.0f})
{
    // Fewer than three points enclose no area.
    if (local.size() < 3)
        return;
    std::vector<Vector2> points, uvs;
    points.reserve(local.size());
    uvs.reserve(local.size());
    for (Vector2 p : local)
    {
        points.push_back(map.ToTarget(p + offset));
        // Texture coordinates come from the point before the offset is added. Element space has y
        // upward and textures have their first row at the top, so v is flipped: the rectangle's
        // top edge gives 0. A rectangle without width or height gives 0 instead of a division by
        // zero.
        float u = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
        float v = rect.height != 0.0f ? 1.0f - (p.y - rect.y) / rect.height : 0.0f;
        uvs.push_back({u, v});
    }
    painter.TexturedFan(texture, points, uvs, color);
}

// The rectangle shrunk to the sprite's aspect, centred, as preserve-aspect images show.
UIRect FitAspect(const UIRect& r, int width, int height)
{
    if (width <= 0 || height <= 0 || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A square sprite in a 200 x 100 rectangle keeps the height, becomes 100 wide and moves in by
    // 50. In a 100 x 200 rectangle the width is kept instead and the height is cut to 100.
    if (r.width / r.height > aspect)
    {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

std::vector<const Shadow*> EffectsOn(const Graphic& graphic)
{
    // The pointers still belong to the node's components, so the list is good for the current draw
    // only.
    std::vector<const Shadow*> out;
    for (Shadow* s : graphic.GetNode().GetComponents<Shadow>())
        if (s->IsEnabled())
            out.push_back(s);
    return out;
}

Color EffectColor(const Shadow& effect, const Color& graphicColor)
{
    // An effect of alpha 0.5 on a graphic at 0.4 comes out at 0.2 when it follows the graphic's
    // alpha, and stays at 0.5 otherwise.
    Color c = effect.m_effectColor;
    if (effect.m_useGraphicAlpha)
        c.a *= graphicColor.a;
    return c;
}

FontFace FaceOf(const TextStyle& style)
{
    if (style.bold)
        return style.italic ? FontFace::BOLD_ITALIC : FontFace::BOLD;
    return style.italic ? FontFace::ITALIC : FontFace::REGULAR;
}
} // namespace

int CanvasDrawing::Draw(UIPass& pass, Painter& painter, const PixelRect& area)
{
    // Without an event system there is no draw list, and the count is 0.
    UIEventSystem* events = UIEventSystem::Find();
    if (!events)
        return 0;
    int drawn = 0;
    for (const UIDrawItem& item : events->DrawList())
    {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            DrawImage(pass, painter, area, *image, item);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
            DrawText(pass, painter, area, *text, item);
        else
            continue;
        // Counts the images and labels handed on, including those that turn out fully transparent
        // or empty. Other kinds of graphic are skipped.
        ++drawn;
    }
    return drawn;
}

void CanvasDrawing::DrawImage(UIPass& pass, Painter& painter, const PixelRect& area, const Image& image,
                              const UIDrawItem& item)
{
    Color color = image.DrawColor();
    // A fully transparent image takes its effects with it, even those that do not follow its
    // alpha.
    if (color.a <= 0.0f)
        return;
    Mapping map{item, area};
    const PixelRect bounds = map.Bounds();
    const Selectable* control = ControlOf(image);
    const std::vector<const Shadow*> effects = EffectsOn(image);

    // What decides the look of a drawn (not textured) image, for the draw cache.
    LookHash hash;
    // The two mapped axes capture scale and rotation but not position, so an element that only
    // moves by whole pixels keeps its hash.
    hash.Add(item.rect.Size())
        .Add(map.ToTarget({1, 0}) - map.ToTarget({0, 0}))
        .Add(map.ToTarget({0, 1}) - map.ToTarget({0, 0}));
    // The position within a pixel counts in quarter steps, because it changes how edges are
    // smoothed: x = 10.3 gives 1 and x = 10.5 gives 2.
    hash.Add(std::round((bounds.x - std::floor(bounds.x)) * 4.0f))
        .Add(std::round((bounds.y - std::floor(bounds.y)) * 4.0f));
    hash.Add(color).Add(static_cast<int>(image.m_type)).Add(static_cast<int>(image.m_fillMethod));
    hash.Add(image.m_fillOrigin).Add(image.m_fillAmount).Add(image.m_fillClockwise);
    for (const Shadow* effect : effects)
        hash.Add(effect->m_effectColor)
            .Add(effect->m_effectDistance)
            .Add(effect->CopyCount())
            .Add(effect->m_useGraphicAlpha);
    // The position is passed beside the hash, not in it, so that moving does not count as a new
    // look.
    const Vector2 anchor(bounds.x, bounds.y);

    // Filled images are kept out because the button face covers the whole rectangle and has no
    // notion of a fill amount.
    if (control && (image.m_sprite.empty() || image.m_sprite == BUTTON_SPRITE) && image.m_type != Image::Type::Filled)
    {
        Selectable::SelectionState state = control->CurrentSelectionState();
        // The state decides the sink, the shadow and the greying, so it belongs in the hash. The
        // extra flag sets button faces apart from plain shapes of the same image.
        hash.Add(static_cast<int>(state)).Add(true);
        // The lambda captures locals by reference, so it must run before this function returns.
        pass.Cache().Draw(image.DrawId(), hash.Value(), anchor, painter,
                          [&](Painter& p) { DrawButtonFace(pass, p, map, image, state); });
        return;
    }

    // The image is requested for the longer side of the bounds in pixels. A null result falls
    // through to the plain shape below.
    const ImageCache::Image* sprite =
        image.m_sprite.empty() ? nullptr
                               : pass.Images().Get(painter.Sdl(), image.m_sprite, std::max(bounds.w, bounds.h));
    UIRect rect = item.rect;
    if (sprite && image.m_preserveAspect)
        rect = FitAspect(rect, sprite->width, sprite->height);
    std::vector<Vector2> polygon = image.FillPolygon(rect);
    if (polygon.empty())
        return;

    if (sprite)
    {
        // Effect copies are drawn first so that they lie under the sprite.
        for (const Shadow* effect : effects)
            for (int i = 0; i < effect->CopyCount(); ++i)
                FillPolygon(painter, map, polygon, rect, sprite->texture, EffectColor(*effect, color),
                            effect->CopyOffset(i));
        // An upright, whole sprite is a plain copy, the fast path of every renderer.
        Vector2 right = map.ToTarget({1, 0}) - map.ToTarget({0, 0});
        Vector2 down = map.ToTarget({0, 1}) - map.ToTarget({0, 0});
        // Target y grows downward, so for an unrotated, unmirrored element one unit up in its own
        // space has a negative y here. Turned or mirrored sprites take the polygon route instead.
        bool upright = std::fabs(right.y) < 1e-4f && std::fabs(down.x) < 1e-4f && right.x > 0.0f && down.y < 0.0f;
        if (upright && image.m_type != Image::Type::Filled)
        {
            // The top edge is at rect.y + rect.height because element space has y upward. The
            // lengths of the mapped axes turn the size into pixels: 50 units at 2 pixels each are
            // 100 wide.
            Vector2 topLeft = map.ToTarget({rect.x, rect.y + rect.height});
            painter.BlitTinted(sprite->texture, {topLeft.x, topLeft.y, rect.width * right.x, rect.height * -down.y},
                               color);
            return;
        }
        FillPolygon(painter, map, polygon, rect, sprite->texture, color);
        return;
    }

    // Sliced images without art get the rounded corners a default UI sprite has.
    bool rounded = image.m_type == Image::Type::Sliced;
    // The radius is 12 pixels at scale 1 but at most half the shorter side, so bounds of 20 x 100
    // get 10.
    float radius = std::min(std::min(bounds.w, bounds.h) * 0.5f, 12.0f * std::max(map.Scale(), 0.5f));
    pass.Cache().Draw(image.DrawId(), hash.Value(), anchor, painter, [&](Painter& p) {
        for (const Shadow* effect : effects)
            for (int i = 0; i < effect->CopyCount(); ++i)
            {
                Vector2 offset = effect->CopyOffset(i);
                Color c = EffectColor(*effect, color);
                if (rounded)
                {
                    // Subtracting the mapped origin leaves the offset's direction and length in
                    // target pixels, without the element's position.
                    Vector2 shift = map.ToTarget(offset) - map.ToTarget({0, 0});
                    UIPass::CardLook look;
                    look.top = c;
                    look.radius = radius;
                    pass.Card(p, {bounds.x + shift.x, bounds.y + shift.y, bounds.w, bounds.h}, look);
                    continue;
                }
                FillPolygon(p, map, polygon, rect, nullptr, c, offset);
            }
        if (rounded)
        {
            UIPass::CardLook look;
            look.top = color;
            look.radius = radius;
            pass.Card(p, bounds, look);
            return;
        }
        FillPolygon(p, map, polygon, rect, nullptr, color);
    });
}

void CanvasDrawing::DrawText(UIPass& pass, Painter& painter, const PixelRect& area, const Text& text,
                             const UIDrawItem& item)
{
    Color color = text.DrawColor();
    // As with images, a label faded to nothing is skipped together with its effects.
    if (color.a <= 0.0f || text.m_text.empty())
        return;
    Mapping map{item, area};
    float scale = map.Scale();
    // The layout is in the element's own units; each piece is mapped to target pixels on its own
    // further down.
    TextLayout layout = text.LayoutIn(item.rect);
    // Rich-text colours replace the label's colour but keep its state tint and fade.
    Color tint = text.Tint();
    // The share of the label's own alpha that is left when it is drawn: 0.4 drawn from 0.8 gives
    // 0.5. A label colour without alpha gives 0 rather than a division by zero.
    float alphaShare = text.m_color.a > 0.0f ? color.a / text.m_color.a : 0.0f;
    std::vector<const Shadow*> effects = EffectsOn(text);

    // The whole label, effects included, is one image; its fade is applied when it is copied, so fading in and
    // out does not compose it again.
    float fade = std::max(color.a, 1e-3f);
    std::vector<LabelCache::Piece> pieces;
    // When `only` is given it overrides every run's colour, so a shadow has one colour even under
    // rich text. Null keeps the runs' own colours.
    auto addRuns = [&](Vector2 offset, const Color* only) {
        for (const TextLine& line : layout.lines)
            for (const TextLine::Piece& piece : line.pieces)
            {
                if (piece.run.text.empty())
                    continue;
                Color c = color;
                if (only)
                    c = *only;
                else if (piece.run.style.color)
                {
                    const Color& rc = *piece.run.style.color;
                    c = {rc.r * tint.r, rc.g * tint.g, rc.b * tint.b, rc.a * tint.a * alphaShare};
                }
                // Divides out the fade that the final copy multiplies back in: a label at 0.5 is
                // composed at 1 and copied at 0.5. The limit means that an effect more opaque than
                // the label shows at the label's fade at most.
                c.a = std::min(1.0f, c.a / fade);
                // Glyphs are requested at their final pixel size instead of being stretched: size
                // 14 at scale 1.5 gives 21. The minimum of 1 covers tiny scales.
                int size = std::max(1, static_cast<int>(std::lround(piece.run.style.size * scale)));
                pieces.push_back({piece.run.text, size, FaceOf(piece.run.style), c,
                                  map.ToTarget(Vector2(piece.x, line.baseline) + offset)});
            }
    };
    // Effect pieces go in ahead of the text's own, which puts them underneath it.
    for (const Shadow* effect : effects)
    {
        Color c = EffectColor(*effect, color);
        for (int i = 0; i < effect->CopyCount(); ++i)
            addRuns(effect->CopyOffset(i), &c);
    }
    addRuns({0.0f, 0.0f}, nullptr);
    // The colours are already in the composed image, so the copy is tinted white and carries only
    // the fade. If no image comes back, the label is left out for this draw.
    if (const LabelCache::Label* label = pass.Labels().Get(painter.Sdl(), pieces))
        painter.BlitTinted(label->texture,
                           {label->x, label->y, static_cast<float>(label->width), static_cast<float>(label->height)},
                           {1.0f, 1.0f, 1.0f, fade});
}
} // namespace platform
