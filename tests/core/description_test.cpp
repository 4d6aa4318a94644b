// The picture in words: the values are those of the live values, quadrant
// and motion right, every part of the picture named exactly when it is
// drawn; the short form spoken only when the picture has settled.
#include "diagram/description.h"
#include "diagram/livevalues.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {
// The live values' numbers as the description speaks them ("−0,71" is
// "minus 0,71").
std::vector<std::string> liveNumbers(const std::string& live)
{
    std::vector<std::string> out;
    const std::regex number("((?:\u2212)?)(\\d+,\\d\\d)"); // the minus sign is three bytes
    for (auto it = std::sregex_iterator(live.begin(), live.end(), number);
         it != std::sregex_iterator(); ++it)
        out.push_back(((*it)[1].length() ? "minus " : "") + (*it)[2].str());
    return out;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

struct Row
{
    int phase;
    const char* where; // quadrant or axis
    const char* motion;
};

class Description : public testing::TestWithParam<Row>
{
};

TEST_P(Description, ValuesQuadrantAndMotion)
{
    const Row row = GetParam();
    PictureView view;
    view.phase = row.phase;
    const std::string text = shortDescription(view);
    const std::vector<std::string> n = liveNumbers(liveValuesText(row.phase));
    ASSERT_EQ(n.size(), 4u); // phase in pi, y, v, a
    const std::string degrees =
        row.phase < 0 ? "minus " + std::to_string(-row.phase) : std::to_string(row.phase);
    EXPECT_TRUE(has(text, "Phase " + degrees + " Grad, " + n[0] + " Pi")) << text;
    EXPECT_TRUE(has(text, "Auslenkung " + n[1] + ", Geschwindigkeit " + n[2] + ", Beschleunigung " +
                              n[3] + ", jeweils als Anteil der Amplitude"))
        << text;
    EXPECT_TRUE(has(text, row.where)) << text;
    EXPECT_TRUE(has(text, row.motion)) << text;
}

INSTANTIATE_TEST_SUITE_P(Phases, Description,
                         testing::Values(Row{0, "Zeiger waagerecht nach rechts", "nimmt zu"},
                                         Row{45, "erster Quadrant", "nimmt zu"},
                                         Row{90, "Zeiger senkrecht nach oben", "Umkehrpunkt"},
                                         Row{135, "zweiter Quadrant", "nimmt ab"},
                                         Row{180, "Zeiger waagerecht nach links", "nimmt ab"},
                                         Row{225, "dritter Quadrant", "nimmt ab"},
                                         Row{270, "Zeiger senkrecht nach unten", "Umkehrpunkt"},
                                         Row{315, "vierter Quadrant", "nimmt zu"},
                                         Row{-45, "vierter Quadrant", "nimmt zu"},
                                         Row{765, "erster Quadrant", "nimmt zu"}));

// Each part of the picture is named exactly when it is drawn.
TEST(Description, NamesWhatIsDrawn)
{
    for (const bool velocity : {false, true})
        for (const bool acceleration : {false, true})
            for (const bool through : {false, true})
                for (const bool labels : {false, true}) {
                    PictureView view;
                    view.phase = 30;
                    view.velocity = velocity;
                    view.acceleration = acceleration;
                    view.lineThrough = through;
                    view.labels = labels;
                    const std::string s = shortDescription(view), l = longDescription(view);
                    EXPECT_EQ(has(s, "Kurven: Auslenkung, Geschwindigkeit"), velocity) << s;
                    EXPECT_EQ(has(s, "Beschleunigung,") || has(s, "Beschleunigung."), acceleration)
                        << s;
                    EXPECT_EQ(has(l, "rote Kurve der Geschwindigkeit"), velocity) << l;
                    EXPECT_EQ(has(l, "blaue Kurve der Beschleunigung"), acceleration) << l;
                    EXPECT_EQ(has(s, "durchgehend"), through) << s;
                    EXPECT_EQ(has(s, "ab dem Zeiger"), !through) << s;
                    EXPECT_EQ(has(l, "Beschriftet"), labels) << l;
                    EXPECT_FALSE(has(l, "zweiten Schwingung")) << l;
                    EXPECT_TRUE(has(l, s)) << "the long form ends in the short one";
                }
}

// The second oscillation: its difference and amplitude, the sum's amplitude
// (|1 + r e^(iΔφ)|) and its phase as the live values give it.
TEST(Description, SecondOscillationAndSum)
{
    struct SumRow
    {
        int difference, tenths;
        const char* amplitude;
        const char* sumPhase;
    };
    for (const SumRow r :
         {SumRow{0, 10, "Amplitude 2,00", "Phase 30 Grad."},
          SumRow{90, 10, "Amplitude 1,41", "Phase 75 Grad."},
          SumRow{180, 10, "Amplitude 0,00", "keine Phase, die Zeiger heben sich auf."},
          SumRow{180, 5, "Amplitude 0,50", "Phase 30 Grad."}}) {
        SecondOscillation second{r.difference, r.tenths};
        PictureView view;
        view.phase = 30;
        view.second = &second;
        const std::string s = shortDescription(view);
        SCOPED_TRACE(s);
        EXPECT_TRUE(has(s, "Zweite Schwingung: Phasendifferenz " + std::to_string(r.difference) +
                               " Grad, Amplitude " + (r.tenths == 10 ? "1,00" : "0,50") +
                               " der ersten"));
        EXPECT_TRUE(has(s, std::string("Summe: ") + r.amplitude));
        EXPECT_TRUE(has(s, r.sumPhase));
        const std::vector<std::string> n = liveNumbers(liveValuesText(30, &second));
        ASSERT_GE(n.size(), 6u);
        EXPECT_TRUE(has(s, "der ersten, Auslenkung " + n[4]));                  // y2
        EXPECT_TRUE(has(s, r.amplitude + std::string(", Auslenkung ") + n[5])); // y + y2
        EXPECT_TRUE(has(longDescription(view), "violette Summenzeiger"));
    }
}

// Spoken when the picture has settled: a typed phase at once, nothing in a
// second of animation (60 ticks), its end once, a drag at its end only,
// never the same text twice.
TEST(Announcer, SpeaksWhenThePictureSettles)
{
    Announcer a;
    EXPECT_EQ(a.next("Phase 45", false, false), "Phase 45");   // a typed phase
    EXPECT_EQ(a.next("Phase 45", false, false), std::nullopt); // nothing new
    int spoken = 0;
    for (int tick = 1; tick <= 60; ++tick)
        spoken += a.next("Phase " + std::to_string(45 + 5 * tick), true, false).has_value();
    EXPECT_EQ(spoken, 0) << "nothing while the animation runs";
    EXPECT_EQ(a.next("Phase 345", false, false), "Phase 345"); // stopped
    EXPECT_EQ(a.next("Phase 10", false, true), std::nullopt);  // dragged
    EXPECT_EQ(a.next("Phase 20", false, true), std::nullopt);
    EXPECT_EQ(a.next("Phase 20", false, false), "Phase 20"); // released
    EXPECT_EQ(a.next("Phase 25", false, false), "Phase 25"); // a step
}

// Over a sweep of phases and phase differences, the description says what
// the live values show: the sum's phase as the live values write it (0 to
// 359), and the motion by the velocity the live values show (a turning
// point exactly where v reads 0,00).
TEST(Description, PhaseAndMotionAsTheLiveValuesShowThem)
{
    const std::regex velocity("v = ((?:\u2212)?)(\\d+,\\d\\d)"); // the minus sign is three bytes
    const std::regex sumPhase("\u03c6\\(Summe\\) = (\\d+)\u00b0");
    for (int tenths : {3, 10})
        for (int delta = -180; delta <= 180; delta += 15)
            for (int phase = -400; phase <= 400; ++phase) {
                const SecondOscillation second{delta, tenths};
                PictureView view;
                view.phase = phase;
                view.second = &second;
                const std::string live = liveValuesText(phase, &second);
                const std::string said = shortDescription(view);
                SCOPED_TRACE(live);
                std::smatch m;
                ASSERT_TRUE(std::regex_search(live, m, velocity));
                const std::string motion = m[2] == "0,00"  ? "Umkehrpunkt"
                                           : m[1].length() ? "die Auslenkung nimmt ab"
                                                           : "die Auslenkung nimmt zu";
                EXPECT_TRUE(has(said, motion)) << said;
                if (std::regex_search(live, m, sumPhase))
                    EXPECT_TRUE(has(said, "Phase " + m[1].str() + " Grad.")) << said;
                else
                    EXPECT_TRUE(has(said, "keine Phase")) << said;
            }
}

// "Beschriftung" changes the drawing's description at once, with nothing
// else changed: the labels are named, and no longer when switched off.
TEST(Announcer, DescriptionFollowsTheLabels)
{
    Announcer a;
    PictureView view;
    view.phase = 30;
    const Announcer::Update first = a.settled(view);
    EXPECT_TRUE(first.spoken && first.description);
    view.labels = true;
    const Announcer::Update labelled = a.settled(view);
    EXPECT_FALSE(labelled.spoken); // the values are the same: nothing new to speak
    ASSERT_TRUE(labelled.description);
    EXPECT_TRUE(has(*labelled.description, "Beschriftet: "));
    EXPECT_FALSE(a.settled(view).description); // unchanged
    view.labels = false;
    const Announcer::Update plain = a.settled(view);
    ASSERT_TRUE(plain.description);
    EXPECT_FALSE(has(*plain.description, "Beschriftet: "));
}
