// Writes the time left until an end time into a label, in the game's fixed countdown formats.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/number_format.h"

namespace Velkar {

namespace Engine {
class Label;
}
struct ListColor;

// Every timed feature runs one of these once a second from its own countdown routine. End
// times are Unix milliseconds measured against the server-corrected clock; each operation says
// whether the time has run out (an end equal to now has).
class TextLabelUtilities {
public:
    // Whole days, and hours, minutes and seconds within the day, of the time left.
    struct Remaining {
        std::int64_t days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        bool outOfTime = true;
    };
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    // From ticks of 100 ns; none left once now reaches the end.
    static Remaining Measure(std::int64_t endTicks, std::int64_t nowTicks);
    // Against the server clock (the guild clock for the guild form).
    static Remaining Measure(std::int64_t endUnixMs, bool guild = false);

    // The texts alone, for labels and tests.
    static std::string DayText(const Remaining& r);   // 01d:01h:01m:01s
    static std::string HourText(const Remaining& r);  // 01h:01m:01s
    static std::string FormatTime(const Remaining& r, bool day);
    static std::string CountText(const Remaining& r);  // 23h:59m:59s or 01d:01h
    static std::string Coloured(std::string_view colour, const std::string& text);
    // The key's text used as a format whose {0} is `time`.
    static std::string Sentence(std::string_view key, const std::string& time);

    static std::string GetTimeEnd(std::int64_t endTime, std::string_view color);
    static bool SetEndIn(Engine::Label& text, std::int64_t endTime, std::string_view color = {},
                         std::string_view localizeKey = "STRING_END_COUNT");
    static bool SetEndInGuild(Engine::Label& text, std::int64_t endTime,
                              std::string_view color = {});
    static bool SetArriveIn(Engine::Label& text, std::int64_t endTime, std::string_view color = {});
    static bool SetEndInWithHorsMins(Engine::Label& text, std::int64_t endTime,
                                     std::string_view color = {});
    static bool SetTimeEnd(Engine::Label& text, std::int64_t endTime);
    static bool SetResetIn(Engine::Label& text, std::int64_t endTime,
                           std::string_view keyText = "STRING_RESET_COUNT");
    static bool SetResetIn(Engine::Label& text, std::int64_t endTime, std::string_view color,
                           std::string_view keyText);
    static bool SetResetInFormat2(Engine::Label& text, std::int64_t endTime,
                                  std::string_view keyText);
    // Bold hours, minutes and seconds; the bold tag is closed.
    static bool SetResetInFormat3(Engine::Label& text, std::int64_t endTime,
                                  std::string_view keyText);
    static bool SetTimeResetIn(Engine::Label& text, std::int64_t endTime);
    static bool SetTimeResetInFormat4(Engine::Label& text, std::int64_t endTime);
    static bool CountTimeEnd(Engine::Label& text, std::int64_t endTime);
    static bool SetTimeColor(Engine::Label& text, std::int64_t endTime, std::string_view color,
                             std::string_view localizationKey, bool day);
    // The reset countdown, with the label's plate (its parent) sized to the text's width.
    static bool SetEndInWithBackground(Engine::Label& text, std::int64_t resetTime);
    // Sets the label's width to what its text needs; returns that width and the height.
    static glm::vec2 SetWidthTextEqualWords(Engine::Label& text);
    // Paints the label with a four-corner gradient of the list's first four colours: top left,
    // top right, bottom left, bottom right. A corner the list does not reach is white.
    static void SetColorGradient(Engine::Label& text, const std::vector<glm::vec4>& listColor);
    static void SetColorGradient(Engine::Label& text, const std::array<TextColour, 4>& listColor);
    static void SetColorGradient(Engine::Label& text, const ListColor& listColor);
};

}  // namespace Velkar
