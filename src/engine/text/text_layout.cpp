/*
 * Turns styled text into positioned glyphs for a box, then draws them. Shape cuts the text into
 * runs of one face and look, has HarfBuzz shape each run, and stores the results in ems as units
 * that a line break can't divide. BreakLines groups those units into lines at a given scale, so
 * LayoutText can try several sizes without shaping again. LayoutText then sets each glyph's pen in
 * logical units with y pointing up, and MeasureText takes the same path but keeps just the size.
 * DrawText works from the finished layout and is the step that needs the renderer and the atlas.
 */
#include "engine/text/text_layout.h"

#include "engine/render/rect.h"
#include "engine/render/renderer_2d.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Velkar::Engine {
namespace {

constexpr char32_t replacementCharacter = 0xfffd;

// Decodes one UTF-8 character at `at`, moving past it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xe  ? 3
                 : (lead >> 3) == 0x1e ? 4
                                       : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte, so
    // `at` moves on and the callers' loops end. The caller must pass `at` below text.size().
    if (length == 0 || at + length > text.size()) {
        ++at;
        return replacementCharacter;
    }
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. The bytes
    // e3 81 82 give 3, then 0xc1, then 0x3042.
    char32_t value = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is read afresh: c3 41
            // gives U+FFFD and then A.
            ++at;
            return replacementCharacter;
        }
        value = (value << 6) | (byte(at + i) & 0x3f);
    }
    at += length;
    return value;
}

// The no-break space U+00A0 isn't counted, so line ends keep its width and it gives no break of
// its own.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters set without spaces, where a line may break between any two of them.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x20000 && c <= 0x2fa1f);
}

// Punctuation that must not begin a line (closing marks) or end one (opening marks).
bool MayNotStartLine(char32_t c) {
    // Besides closing marks the list holds small hiragana, the long-vowel mark and the iteration
    // mark, which Japanese setting keeps off the start of a line.
    constexpr std::u32string_view closing =
        U"、。，．！？：；）」』】〉》〕ー々ゃゅょっぁぃぅぇぉ,.!?:;)]}%";
    return closing.find(c) != std::u32string_view::npos;
}
bool MayNotEndLine(char32_t c) {
    constexpr std::u32string_view opening = U"（「『【〈《〔([{";
    return opening.find(c) != std::u32string_view::npos;
}

// Marks, joiners and selectors belong to the character before them and keep its face.
bool JoinsPrevious(char32_t c) {
    // The zero-width joiner is a format character and the skin tones are modifier symbols, so the
    // category test below would miss them, and an emoji sequence could be cut into runs that no
    // longer combine.
    if (c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0x1f3fb && c <= 0x1f3ff) ||
        (c >= 0xe0020 && c <= 0xe007f) || (c >= 0xe0100 && c <= 0xe01ef) || c == 0x20e3) {
        return true;
    }
    const hb_unicode_general_category_t category =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// True for characters that many scripts share, such as spaces, digits and much punctuation. Shape
// uses it to let them stay in the face of the text around them.
bool IsCommon(char32_t c) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
}

// A stretch of text with one face and one look, shaped in a single call. Its size is the unscaled
// one; best fit multiplies it later.
struct Run {
    int face = 0;
    float size = 0;
    glm::vec4 colour{1};
    // The colour came from a colour tag, not from the style.
    bool tagged = false;
    // Empty when the span names no alignment; the style's then applies.
    std::optional<HorizontalAlign> align;
    bool rtl = false;
};

struct ShapedGlyph {
    std::uint32_t glyph;
    // In ems of the run's size.
    float advance;
    float offsetX;
    float offsetY;
};

// The smallest piece a line is never broken inside: one shaping cluster, or a line break.
struct Unit {
    // Index into Shaped::runs. A newline keeps -1, so check `newline` before looking up the run.
    int run = -1;
    // Start of this unit's glyphs in Shaped::glyphs, which stay in the left-to-right order shaping
    // gave them even where the units are reordered.
    int firstGlyph = 0;
    int glyphCount = 0;
    float advance = 0;  // in ems
    char32_t first = 0;
    char32_t last = 0;
    bool newline = false;
};

// Units point to runs and glyphs by index, not by address, so the vectors can grow while later
// runs are shaped.
struct Shaped {
    std::vector<Run> runs;
    std::vector<ShapedGlyph> glyphs;
    std::vector<Unit> units;
};

// Shapes the bytes [start, end) of `text` and appends one run with its glyphs and units. An empty
// range adds nothing, so callers needn't check for one.
void ShapeRun(const FontLibrary& fonts, const std::string& text, size_t start, size_t end, Run run,
              Shaped& shaped) {
    if (end <= start) return;
    hb_buffer_t* buffer = hb_buffer_create();
    // HarfBuzz gets the whole text with the range inside it, so letters at the run's edges can be
    // shaped by their neighbours. Cluster values are then byte offsets into `text`, which the
    // decoding below relies on.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()),
                       static_cast<unsigned>(start), static_cast<int>(end - start));
    hb_buffer_guess_segment_properties(buffer);
    run.rtl = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
    hb_shape(fonts.Shaper(run.face), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

    const int runIndex = static_cast<int>(shaped.runs.size());
    shaped.runs.push_back(run);
    const size_t firstUnit = shaped.units.size();
    constexpr float em = shaperUnitsPerEm;
    std::vector<std::uint32_t> clusters;
    for (unsigned i = 0; i < count; ++i) {
        const int glyphIndex = static_cast<int>(shaped.glyphs.size());
        shaped.glyphs.push_back({infos[i].codepoint, positions[i].x_advance / em,
                                 positions[i].x_offset / em, positions[i].y_offset / em});
        // Glyphs of one cluster are adjacent and share its value, so a change of value starts a
        // new unit. A ligature is one glyph for several characters, and a letter with a separate
        // mark can be two glyphs in one unit.
        if (i == 0 || infos[i].cluster != infos[i - 1].cluster) {
            Unit unit;
            unit.run = runIndex;
            unit.firstGlyph = glyphIndex;
            shaped.units.push_back(unit);
            clusters.push_back(infos[i].cluster);
        }
        Unit& unit = shaped.units.back();
        unit.glyphCount += 1;
        unit.advance += positions[i].x_advance / em;
    }
    hb_buffer_destroy(buffer);

    // Units go in reading order; an RTL run's glyphs come out of shaping in visual order.
    std::vector<size_t> order(clusters.size());
    // Sorting by byte offset restores reading order: right-to-left clusters 4, 2, 0 give the order
    // 2, 1, 0. For left-to-right text it changes nothing.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Clusters are distinct, so a plain sort is stable here.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return clusters[a] < clusters[b]; });
    std::vector<Unit> units(shaped.units.begin() + static_cast<long>(firstUnit),
                            shaped.units.end());
    for (size_t i = 0; i < order.size(); ++i) {
        Unit unit = units[order[i]];
        const size_t from = clusters[order[i]];
        // A cluster's text ends where the next one in reading order begins, or at the end of the
        // run. With clusters 0, 3, 6 and end 9, the middle unit covers bytes 3 to 5.
        const size_t to = i + 1 < order.size() ? clusters[order[i + 1]] : end;
        size_t at = from;
        unit.first = at < text.size() ? NextCodepoint(text, at) : 0;
        unit.last = unit.first;
        while (at < to) unit.last = NextCodepoint(text, at);
        shaped.units[firstUnit + i] = unit;
    }
}

// Walks the joined text of all spans with one running byte offset and closes a run at a span's
// end, a newline or a change of face. A run therefore never crosses a span, even when two spans
// look alike.
Shaped Shape(const FontLibrary& fonts, std::string_view source, const TextStyle& style) {
    const std::vector<TextSpan> spans = style.richText ? ParseRichText(source) : PlainText(source);
    std::string text;
    for (const TextSpan& span : spans) text += span.text;

    Shaped shaped;
    size_t offset = 0;
    for (const TextSpan& span : spans) {
        Run look;
        look.size = span.size.value_or(style.size) * span.sizeFactor.value_or(1.0f);
        look.colour = span.colour.value_or(style.colour);
        look.colour.a *= style.colour.a;
        look.tagged = span.colour.has_value();
        look.align = span.align;
        const FontWeight weight = span.bold || style.bold ? FontWeight::Bold : FontWeight::Regular;

        const size_t spanEnd = offset + span.text.size();
        size_t runStart = offset;
        int face = -1;
        size_t at = offset;
        while (at < spanEnd) {
            const size_t here = at;
            const char32_t c = NextCodepoint(text, at);
            if (c == '\n') {
                Run run = look;
                // With no face chosen yet the run is empty and ShapeRun returns at once, so the
                // fallback face leaves no trace.
                run.face = face < 0 ? fonts.FaceFor(' ', weight) : face;
                ShapeRun(fonts, text, runStart, here, run, shaped);
                Unit newline;
                newline.newline = true;
                shaped.units.push_back(newline);
                runStart = at;
                face = -1;
                continue;
            }
            int wanted = fonts.FaceFor(c, weight);
            // Keeps a mark with its base, and a shared character in the current face if that face
            // has it. A comma between Japanese words thus doesn't split the run, although FaceFor
            // alone might pick another face.
            if (face >= 0 && wanted != face &&
                (JoinsPrevious(c) || (IsCommon(c) && fonts.HasGlyph(face, c)))) {
                wanted = face;
            }
            if (face >= 0 && wanted != face) {
                Run run = look;
                run.face = face;
                ShapeRun(fonts, text, runStart, here, run, shaped);
                runStart = here;
            }
            face = wanted;
        }
        // A face is still set only if characters are waiting to be shaped; a span that ends in a
        // newline has none.
        if (face >= 0) {
            Run run = look;
            run.face = face;
            ShapeRun(fonts, text, runStart, spanEnd, run, shaped);
        }
        offset = spanEnd;
    }
    return shaped;
}

// The order of the tests matters: a space or dash allows a break whatever follows, and only then
// do the punctuation rules forbid one. Between two Latin letters there is no break, between a
// Latin letter and a kanji there is, and before a full stop there is none.
bool MayBreakAfter(const Unit& unit, const Unit* next) {
    if (!next || next->newline) return false;
    if (IsSpace(unit.last) || unit.last == '-' || unit.last == 0x2014) return true;
    if (MayNotStartLine(next->first) || MayNotEndLine(unit.last)) return false;
    return IsIdeographic(unit.last) || IsIdeographic(next->first);
}

// The units [first, end). Width and size are already scaled to logical units.
struct Line {
    size_t first = 0;
    size_t end = 0;
    float width = 0;
    float maxSize = 0;
};

struct Arranged {
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
    // A word had to be cut because no break was allowed on its line.
    bool splitWord = false;
};

// Character spacing is given in hundredths of the font size.
float SpacingEms(const TextStyle& style) {
    return style.characterSpacing / 100.0f;
}

// A unit's advance and the spacing that follows it.
float UnitWidth(const Shaped& shaped, const Unit& unit, float scale, float spacingEms) {
    return unit.newline ? 0 : (unit.advance + spacingEms) * shaped.runs[unit.run].size * scale;
}

// Fills lines greedily at the given scale and remembers the last place where a break was allowed.
// It reads `shaped` without changing it, so it can be run again for another scale.
Arranged BreakLines(const Shaped& shaped, const FontLibrary& fonts, const TextStyle& style,
                    float scale, float maxWidth) {
    Arranged arranged;
    const std::vector<Unit>& units = shaped.units;
    const float spacing = SpacingEms(style);
    const auto close = [&](size_t first, size_t end) {
        Line line{first, end, 0, 0};
        // Trailing spaces take no room at the end of a line.
        size_t visibleEnd = end;
        while (visibleEnd > first && !units[visibleEnd - 1].newline &&
               IsSpace(units[visibleEnd - 1].last)) {
            --visibleEnd;
        }
        const Unit* lastVisible = nullptr;
        for (size_t i = first; i < end; ++i) {
            if (units[i].newline) continue;
            if (i < visibleEnd) {
                line.width += UnitWidth(shaped, units[i], scale, spacing);
                lastVisible = &units[i];
            }
            // Trailing spaces count here though not in the width, so a line of nothing but spaces
            // keeps the height of its font size.
            line.maxSize = std::max(line.maxSize, shaped.runs[units[i].run].size * scale);
        }
        // Spacing goes between characters, not after the last one.
        if (lastVisible) line.width -= spacing * shaped.runs[lastVisible->run].size * scale;
        // A blank line has no run to take a size from, so it gets the style's.
        if (line.maxSize <= 0) line.maxSize = style.size * scale;
        arranged.lines.push_back(line);
    };

    const bool wrap = style.wrap && maxWidth > 0;
    size_t lineStart = 0;
    float x = 0;
    std::optional<size_t> lastBreak;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (unit.newline) {
            close(lineStart, i);
            lineStart = i + 1;
            x = 0;
            lastBreak.reset();
            continue;
        }
        const float width = UnitWidth(shaped, unit, scale, spacing);
        // A space may run past the edge because it takes no room at a line's end. The test i >
        // lineStart lets a unit wider than the box stand alone; without it the loop would never
        // get past that unit.
        if (wrap && i > lineStart && x + width > maxWidth + 0.01f && !IsSpace(unit.first)) {
            // For "aaa bbb" overflowing at its last b, unit 6, the last break is the space, unit
            // 3. The line takes units 0 to 3 and the next starts at 4.
            const size_t breakAt = lastBreak ? *lastBreak + 1 : i;
            if (!lastBreak) arranged.splitWord = true;
            close(lineStart, breakAt);
            lineStart = breakAt;
            // Spaces that open the new line are dropped there.
            while (lineStart < units.size() && !units[lineStart].newline &&
                   IsSpace(units[lineStart].first)) {
                ++lineStart;
            }
            x = 0;
            lastBreak.reset();
            // The loop's ++i lands on lineStart, so units already passed since the break are
            // measured again on the new line. lineStart is at least 1 here, so the subtraction
            // can't wrap round.
            i = lineStart - 1;
            continue;
        }
        x += width;
        if (MayBreakAfter(unit, i + 1 < units.size() ? &units[i + 1] : nullptr)) lastBreak = i;
    }
    // Empty text still gives one line, and "a" followed by a newline gives two. units.back() is
    // reached only when a line exists, which means there are units.
    if (lineStart < units.size() || arranged.lines.empty() || units.back().newline) {
        close(lineStart, units.size());
    }

    const FontMetrics metrics = fonts.Metrics();
    const float lineEms = (metrics.ascender - metrics.descender + metrics.lineGap);
    for (const Line& line : arranged.lines) {
        arranged.width = std::max(arranged.width, line.width);
        arranged.height += line.maxSize * lineEms * style.lineSpacing;
    }
    // The last line needs no spacing below it beyond its own height.
    if (!arranged.lines.empty() && style.lineSpacing > 1) {
        // With two lines of size 10, 1.2 ems per line and a spacing of 1.5, the sum is 36; taking
        // 6 off leaves 30.
        arranged.height -= arranged.lines.back().maxSize * lineEms * (style.lineSpacing - 1);
    }
    return arranged;
}

// A side of 0 or less is unbounded. Half a unit of slack absorbs rounding: a height of 40.4 fits a
// box of 40, and 40.6 doesn't.
bool Fits(const Arranged& arranged, glm::vec2 box, bool wrap) {
    const bool tallEnough = box.y <= 0 || arranged.height <= box.y + 0.5f;
    const bool wideEnough = box.x <= 0 || arranged.width <= box.x + 0.5f;
    return tallEnough && wideEnough;
}

// Best fit shrinks a text rather than cut one of its words in two.
bool FitsWhole(const Arranged& arranged, glm::vec2 box, bool wrap) {
    return Fits(arranged, box, wrap) && !arranged.splitWord;
}

}  // namespace

TextLayout LayoutText(const FontLibrary& fonts, std::string_view text, const TextStyle& style,
                      glm::vec2 box) {
    TextLayout layout;
    layout.box = box;
    layout.outlineWidth = style.outlineWidth;
    layout.outlineColour = style.outlineColour;
    layout.shadowOffset = style.shadowOffset;
    layout.shadowColour = style.shadowColour;
    layout.fontSize = style.size;
    const Shaped shaped = Shape(fonts, text, style);

    float scale = 1;
    Arranged arranged = BreakLines(shaped, fonts, style, scale, box.x);
    if (style.bestFit && !FitsWhole(arranged, box, style.wrap) && style.size > style.minSize) {
        // Largest whole size that fits; the smallest allowed when none does.
        int low = static_cast<int>(std::ceil(style.minSize));
        int high = static_cast<int>(std::floor(style.size)) - 1;
        int best = low;
        // The search counts on smaller sizes fitting whenever a larger one does. From 28 to 36 it
        // tries 31 first, then 33 if that fits or 29 if not. `best` starts at the minimum, which
        // stands when nothing fits.
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (FitsWhole(BreakLines(shaped, fonts, style, middle / style.size, box.x), box,
                          style.wrap)) {
                best = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        // The scale applies to each run, so spans with their own size shrink in proportion: a best
        // size of 27 for a style of 36 sets a span of 48 at 36.
        scale = best / style.size;
        arranged = BreakLines(shaped, fonts, style, scale, box.x);
        layout.fontSize = static_cast<float>(best);
    }
    layout.size = {arranged.width, arranged.height};
    layout.lineCount = static_cast<int>(arranged.lines.size());
    // Judged by size alone: a word cut in two doesn't count as overflow.
    layout.overflows = !Fits(arranged, box, style.wrap);

    const FontMetrics metrics = fonts.Metrics();
    const float lineEms = metrics.ascender - metrics.descender + metrics.lineGap;
    // An unbounded box takes the text's own height, and all three vertical alignments then give
    // the same top.
    const float boxHeight = box.y > 0 ? box.y : arranged.height;
    float top = boxHeight;
    if (style.verticalAlign == VerticalAlign::Middle) {
        // A text 40 high in a box of 100 starts at 70 and ends at 30.
        top = (boxHeight + arranged.height) * 0.5f;
    } else if (style.verticalAlign == VerticalAlign::Bottom) {
        top = arranged.height;
    }
    const float boxWidth = box.x > 0 ? box.x : arranged.width;
    layout.glyphs.reserve(shaped.glyphs.size());
    for (const Line& line : arranged.lines) {
        // The largest size on the line sets the baseline, so runs of mixed sizes stand on one
        // baseline.
        const float baseline = top - line.maxSize * metrics.ascender;
        top -= line.maxSize * lineEms * style.lineSpacing;
        HorizontalAlign align = style.align;
        for (size_t i = line.first; i < line.end; ++i) {
            if (shaped.units[i].newline) continue;
            // The first unit decides for the whole line; an alignment that starts later in the
            // line has no effect on it.
            align = shaped.runs[shaped.units[i].run].align.value_or(style.align);
            break;
        }
        float x = 0;
        if (align == HorizontalAlign::Centre) x = (boxWidth - line.width) * 0.5f;
        if (align == HorizontalAlign::Right) x = boxWidth - line.width;

        // Runs go left to right; inside a right-to-left run the units are reversed.
        size_t i = line.first;
        while (i < line.end) {
            if (shaped.units[i].newline) {
                ++i;
                continue;
            }
            const int runIndex = shaped.units[i].run;
            size_t runEnd = i;
            while (runEnd < line.end && !shaped.units[runEnd].newline &&
                   shaped.units[runEnd].run == runIndex) {
                ++runEnd;
            }
            const Run& run = shaped.runs[runIndex];
            const float size = run.size * scale;
            for (size_t k = 0; k < runEnd - i; ++k) {
                // Units are in reading order, so an RTL run is walked from its last unit to put
                // the first one rightmost. Glyphs inside a unit are already in visual order and
                // aren't reversed.
                const Unit& unit = shaped.units[run.rtl ? runEnd - 1 - k : i + k];
                for (int g = 0; g < unit.glyphCount; ++g) {
                    const ShapedGlyph& glyph = shaped.glyphs[unit.firstGlyph + g];
                    layout.glyphs.push_back(
                        {run.face,
                         glyph.glyph,
                         size,
                         {x + glyph.offsetX * size, baseline + glyph.offsetY * size},
                         run.colour,
                         run.tagged});
                    x += glyph.advance * size;
                }
                x += SpacingEms(style) * size;
            }
            i = runEnd;
        }
    }
    return layout;
}

// Best fit is off so that the style's own size is measured. The height of 0 leaves the box
// unbounded downwards, and a maxWidth of 0 also turns wrapping off.
glm::vec2 MeasureText(const FontLibrary& fonts, std::string_view text, const TextStyle& style,
                      float maxWidth) {
    TextStyle measuring = style;
    measuring.bestFit = false;
    measuring.wrap = style.wrap && maxWidth > 0;
    return LayoutText(fonts, text, measuring, {maxWidth, 0}).size;
}

// Blends along the top and bottom edges by u, then between the two by v. Values outside 0 to 1
// take the colour of the nearest edge.
glm::vec4 TextGradient::At(float u, float v) const {
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const glm::vec4 top = topLeft + (topRight - topLeft) * u;
    const glm::vec4 bottom = bottomLeft + (bottomRight - bottomLeft) * u;
    return top + (bottom - top) * v;
}

void DrawText(Renderer2D& renderer, GlyphAtlas& atlas, const TextLayout& layout, glm::vec2 origin,
              float alpha, bool greyed, const TextGradient* gradient) {
    const float scale = renderer.PixelScale();
    const auto draw = [&](const PlacedGlyph& placed, glm::vec2 offset, float outlinePixels,
                          std::optional<glm::vec4> colour) {
        // Very small text could round to 0 pixels, hence the lower limit of 1.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(placed.size * scale)));
        const GlyphAtlas::Entry& entry =
            atlas.Get(placed.face, placed.glyph, pixelSize, outlinePixels);
        if (!entry.page) return;
        if (colour && entry.colour) return;  // emoji carry no outline or shadow
        // Rounding happens in device pixels, after the offset is added, so bitmaps land on whole
        // pixels. The rectangle is then divided back into logical units.
        const glm::vec2 pen = glm::round((origin + placed.pen + offset) * scale);
        const glm::vec2 topLeft = pen + entry.bearing;
        const Rect rect{topLeft.x / scale, (topLeft.y - entry.size.y) / scale, entry.size.x / scale,
                        entry.size.y / scale};
        glm::vec4 tint = colour.value_or(placed.colour);
        tint.a *= alpha;
        renderer.DrawGlyph(*entry.page, rect, entry.uv, tint, entry.colour, greyed);
    };
    // Each layer is drawn for the whole text before the next begins, so one glyph's shadow or
    // outline can't cover the fill of its neighbour.
    if (layout.shadowColour.a > 0 && layout.shadowOffset != glm::vec2(0)) {
        for (const PlacedGlyph& glyph : layout.glyphs) {
            glm::vec4 shadow = layout.shadowColour;
            shadow.a *= glyph.colour.a;
            draw(glyph, layout.shadowOffset, 0, shadow);
        }
    }
    if (layout.outlineWidth > 0 && layout.outlineColour.a > 0) {
        const float outlinePixels = std::max(1.0f, layout.outlineWidth * scale);
        for (const PlacedGlyph& glyph : layout.glyphs) {
            glm::vec4 outline = layout.outlineColour;
            outline.a *= glyph.colour.a;
            draw(glyph, {0, 0}, outlinePixels, outline);
        }
    }
    if (!gradient) {
        for (const PlacedGlyph& glyph : layout.glyphs) draw(glyph, {0, 0}, 0, std::nullopt);
        return;
    }
    // The gradient spans each line's inked extent, so every line fades from its own top to its
    // own bottom whatever its glyphs.
    const auto rectOf = [&](const PlacedGlyph& placed) -> std::optional<Rect> {
        const int pixelSize = std::max(1, static_cast<int>(std::lround(placed.size * scale)));
        const GlyphAtlas::Entry& entry = atlas.Get(placed.face, placed.glyph, pixelSize, 0);
        if (!entry.page) return std::nullopt;
        const glm::vec2 pen = glm::round((origin + placed.pen) * scale);
        const glm::vec2 topLeft = pen + entry.bearing;
        return Rect{topLeft.x / scale, (topLeft.y - entry.size.y) / scale, entry.size.x / scale,
                    entry.size.y / scale};
    };
    // Glyphs whose pen heights round to the same quarter unit share a key: 70 and 70.1 both give
    // 280.
    const auto lineOf = [](const PlacedGlyph& placed) { return std::lround(placed.pen.y * 4); };
    std::unordered_map<long, Rect> lines;
    // A first pass joins the glyph rectangles per line, because a corner's colour depends on the
    // full extent. Tagged glyphs widen it too, though they keep their own colour.
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const auto rect = rectOf(glyph);
        if (!rect) continue;
        auto [line, added] = lines.try_emplace(lineOf(glyph), *rect);
        if (!added) line->second = line->second.Union(*rect);
    }
    for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.tagged) {
            draw(glyph, {0, 0}, 0, std::nullopt);
            continue;
        }
        const int pixelSize = std::max(1, static_cast<int>(std::lround(glyph.size * scale)));
        const GlyphAtlas::Entry& entry = atlas.Get(glyph.face, glyph.glyph, pixelSize, 0);
        const auto rect = rectOf(glyph);
        if (!rect || entry.colour) {
            draw(glyph, {0, 0}, 0, std::nullopt);
            continue;
        }
        const Rect& line = lines.at(lineOf(glyph));
        // Colour at a point of the line: on a line from x 10 with width 200, a glyph edge at 60
        // has u 0.25. The glyph's own alpha still applies, though its colour is replaced.
        const auto at = [&](float x, float y) {
            glm::vec4 colour = gradient->At(line.width > 0 ? (x - line.x) / line.width : 0,
                                            line.height > 0 ? (line.Top() - y) / line.height : 0);
            colour.a *= glyph.colour.a * alpha;
            return colour;
        };
        renderer.DrawGlyph(*entry.page, *rect, entry.uv,
                           std::array{at(rect->x, rect->Top()), at(rect->Right(), rect->Top()),
                                      at(rect->x, rect->y), at(rect->Right(), rect->y)},
                           greyed);
    }
}

}  // namespace Velkar::Engine
