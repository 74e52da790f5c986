/*
 * Turns an end time into the remaining days, hours, minutes and seconds and writes them on a label
 * in various formats. The time setters follow one path: Measure splits the time left, a format
 * turns it into text, Coloured and Sentence may wrap it, and the result goes to the label. They
 * return true once the end is reached, after writing the text, so a caller that polls them can
 * tell when to stop. The functions at the end size a label or its parent and set corner colours.
 */
#include "widgets/texts/text_label_utilities.h"

#include <algorithm>

#include "core/time/time_utils.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "net/time/time_manager.h"
#include "records/core/items.h"
#include "screens/common/screen_texts.h"

namespace Velkar {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr glm::vec4 kWhite{1, 1, 1, 1};

}  // namespace

// With 93,784 whole seconds left, 1 day leaves 7,384 seconds within the day, which gives 2 hours,
// 3 minutes and 4 seconds.
TextLabelUtilities::Remaining TextLabelUtilities::Measure(std::int64_t endTicks,
                                                          std::int64_t nowTicks) {
    Remaining r;
    r.outOfTime = nowTicks >= endTicks;
    // Zero after the end keeps the fields from going negative. Part seconds are dropped, so during
    // the last second all fields read 0 while outOfTime is still false.
    const std::int64_t seconds = r.outOfTime ? 0 : (endTicks - nowTicks) / kTicksPerSecond;
    r.days = seconds / kSecondsPerDay;
    const std::int64_t inDay = seconds % kSecondsPerDay;
    r.hours = static_cast<int>(inDay / 3600);
    r.minutes = static_cast<int>(inDay % 3600 / 60);
    r.seconds = static_cast<int>(inDay % 60);
    return r;
}

TextLabelUtilities::Remaining TextLabelUtilities::Measure(std::int64_t endUnixMs, bool guild) {
    const std::int64_t end = Utilities::FromUnixMsToTick(endUnixMs);
    // Without a time manager now equals end, so the result is out of time with all fields zero.
    std::int64_t now = end;
    if (TimeManager::HasInstance())
        now = guild ? TimeManager::Instance().GetTickUtcGuildNow()
                    : TimeManager::Instance().GetTickUtcNow(false);
    return Measure(end, now);
}

std::string TextLabelUtilities::DayText(const Remaining& r) {
    return Engine::FormatText("{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s", r.days, r.hours, r.minutes,
                              r.seconds);
}

// Hours stay within 0 to 23 and the days are not shown, so 1 day 2 hours reads 02h:00m:00s.
std::string TextLabelUtilities::HourText(const Remaining& r) {
    return Engine::FormatText("{0:D2}h:{1:D2}m:{2:D2}s", r.hours, r.minutes, r.seconds);
}

// With day set the prefix is written even for zero days, as 00d:.
std::string TextLabelUtilities::FormatTime(const Remaining& r, bool day) {
    const std::string days = day ? Engine::FormatText("{0:D2}d:", r.days) : std::string();
    return days + HourText(r);
}

std::string TextLabelUtilities::CountText(const Remaining& r) {
    // The form switches at one full day: 1 day 2 hours reads 01d:02h, and 23 hours reads
    // 23h:00m:00s.
    if (r.days < 1) return HourText(r);
    return Engine::FormatText("{0:D2}d:{1:D2}h", r.days, r.hours);
}

std::string TextLabelUtilities::Coloured(std::string_view colour, const std::string& text) {
    // An empty colour means no tag, which is how SetTimeEnd and the colourless SetResetIn get
    // plain text.
    if (colour.empty()) return text;
    return "<color=" + std::string(colour) + ">" + text + "</color>";
}

std::string TextLabelUtilities::Sentence(std::string_view key, const std::string& time) {
    return Engine::FormatText(ScreenTexts::Tr(key), time);
}

std::string TextLabelUtilities::GetTimeEnd(std::int64_t endTime, std::string_view color) {
    return "<color=" + std::string(color) + ">" + DayText(Measure(endTime)) + "</color>";
}

bool TextLabelUtilities::SetEndIn(Engine::Label& text, std::int64_t endTime, std::string_view color,
                                  std::string_view localizeKey) {
    const Remaining r = Measure(endTime);
    text.SetText(Sentence(localizeKey, Coloured(color, DayText(r))));
    return r.outOfTime;
}

bool TextLabelUtilities::SetEndInGuild(Engine::Label& text, std::int64_t endTime,
                                       std::string_view color) {
    // The true selects the guild clock; the text is otherwise built as in SetEndIn.
    const Remaining r = Measure(endTime, true);
    text.SetText(Sentence("STRING_END_COUNT", Coloured(color, DayText(r))));
    return r.outOfTime;
}

bool TextLabelUtilities::SetArriveIn(Engine::Label& text, std::int64_t endTime,
                                     std::string_view color) {
    return SetEndIn(text, endTime, color, "STRING_ARRIVE_IN");
}

bool TextLabelUtilities::SetEndInWithHorsMins(Engine::Label& text, std::int64_t endTime,
                                              std::string_view color) {
    const Remaining r = Measure(endTime);
    text.SetText(Sentence("STRING_END_COUNT", Coloured(color, HourText(r))));
    return r.outOfTime;
}

bool TextLabelUtilities::SetTimeEnd(Engine::Label& text, std::int64_t endTime) {
    return SetEndIn(text, endTime, {}, "STRING_END_COUNT");
}

bool TextLabelUtilities::SetResetIn(Engine::Label& text, std::int64_t endTime,
                                    std::string_view keyText) {
    return SetEndIn(text, endTime, {}, keyText);
}

// With two strings after the end time the colour comes first and the key second; with one, the
// string is the key.
bool TextLabelUtilities::SetResetIn(Engine::Label& text, std::int64_t endTime,
                                    std::string_view color, std::string_view keyText) {
    return SetEndIn(text, endTime, color, keyText);
}

bool TextLabelUtilities::SetResetInFormat2(Engine::Label& text, std::int64_t endTime,
                                           std::string_view keyText) {
    const Remaining r = Measure(endTime);
    text.SetText(Sentence(keyText, HourText(r)));
    return r.outOfTime;
}

bool TextLabelUtilities::SetResetInFormat3(Engine::Label& text, std::int64_t endTime,
                                           std::string_view keyText) {
    const Remaining r = Measure(endTime);
    text.SetText(Sentence(keyText, "<b>" + HourText(r) + "</b>"));
    return r.outOfTime;
}

bool TextLabelUtilities::SetTimeResetIn(Engine::Label& text, std::int64_t endTime) {
    const Remaining r = Measure(endTime);
    // Digits only, with no unit letters and no days; the colour tag is part of the format.
    text.SetText(Engine::FormatText("<color=#00FAFF>{0:D2}:{1:D2}:{2:D2}</color>", r.hours,
                                    r.minutes, r.seconds));
    return r.outOfTime;
}

bool TextLabelUtilities::SetTimeResetInFormat4(Engine::Label& text, std::int64_t endTime) {
    const Remaining r = Measure(endTime);
    text.SetText(Coloured("#00FAFF", HourText(r)));
    return r.outOfTime;
}

bool TextLabelUtilities::CountTimeEnd(Engine::Label& text, std::int64_t endTime) {
    const Remaining r = Measure(endTime);
    text.SetText(CountText(r));
    return r.outOfTime;
}

bool TextLabelUtilities::SetTimeColor(Engine::Label& text, std::int64_t endTime,
                                      std::string_view color, std::string_view localizationKey,
                                      bool day) {
    const Remaining r = Measure(endTime);
    // Also true for an empty key, since all_of holds on an empty range; the time then stands alone
    // without a lookup.
    const bool blank = std::all_of(localizationKey.begin(), localizationKey.end(),
                                   [](char c) { return c == ' '; });
    const std::string time = Coloured(color, FormatTime(r, day));
    if (blank) {
        text.SetText(time);
        return r.outOfTime;
    }
    // A sentence with a place for the time takes it there; a bare label has the time after it.
    const std::string sentence = ScreenTexts::Tr(localizationKey);
    text.SetText(sentence.find("{0}") != std::string::npos ? Engine::FormatText(sentence, time)
                                                           : sentence + " " + time);
    return r.outOfTime;
}

glm::vec2 TextLabelUtilities::SetWidthTextEqualWords(Engine::Label& text) {
    Engine::Node* node = text.GetNode();
    const auto rect = node ? node->Get<Engine::RectTransform>() : nullptr;
    // A zero size tells the caller that nothing was resized.
    if (!rect) return {0, 0};
    // The text's own size, whatever width the layout declared for the label.
    const glm::vec2 natural = text.NaturalSize(0);
    // Only the width changes; the height is kept.
    rect->SetSizeDelta({natural.x, rect->SizeDelta().y});
    return natural;
}

bool TextLabelUtilities::SetEndInWithBackground(Engine::Label& text, std::int64_t resetTime) {
    // The text goes in first because the parent's width is measured from it below.
    const bool outOfTime = SetResetIn(text, resetTime, "STRING_RESET_COUNT");
    Engine::Node* node = text.GetNode();
    Engine::Node* parent = node ? node->Parent() : nullptr;
    const auto own = node ? node->Get<Engine::RectTransform>() : nullptr;
    const auto plate = parent ? parent->Get<Engine::RectTransform>() : nullptr;
    // The parent takes the text's natural width but the label's own height, and is left alone
    // unless both rects exist.
    if (own && plate) plate->SetSizeDelta({text.NaturalSize(0).x, own->SizeDelta().y});
    return outOfTime;
}

void TextLabelUtilities::SetColorGradient(Engine::Label& text,
                                          const std::vector<glm::vec4>& listColor) {
    // Fills missing corners with white and ignores entries past the fourth: two colours leave
    // corners 2 and 3 white.
    const auto corner = [&](size_t i) { return i < listColor.size() ? listColor[i] : kWhite; };
    text.SetColourGradient({corner(0), corner(1), corner(2), corner(3)});
}

void TextLabelUtilities::SetColorGradient(Engine::Label& text,
                                          const std::array<TextColour, 4>& listColor) {
    std::vector<glm::vec4> colours;
    for (const TextColour& c : listColor) colours.emplace_back(c.r, c.g, c.b, c.a);
    // The vector argument picks the first overload, so this is not a recursive call.
    SetColorGradient(text, colours);
}

void TextLabelUtilities::SetColorGradient(Engine::Label& text, const ListColor& listColor) {
    std::vector<glm::vec4> colours;
    for (const ColorRgba& c : listColor) colours.emplace_back(c.r, c.g, c.b, c.a);
    SetColorGradient(text, colours);
}

}  // namespace Velkar
