/*
 * Supplies the help window's texts, looked up on each call and not cached, so a change of language
 * shows as soon as they are fetched again. The German wording is itself what is handed to the
 * lookup, so rewording a string here affects its translations too. Key names carry the context
 * "key", the descriptions carry none.
 */
#include "program/helptext.h"

#include "language/translate.h"

std::string helpTitle()
{
    return tr("Tasten und Maus");
}

std::string pictureExplanation()
{
    // The adjacent literals join into one string and one lookup; the space ending each piece keeps
    // the words apart.
    return tr("Links dreht sich der rote Zeiger auf dem Kreis; die rote Kugel an seiner "
              "Spitze zeigt die Phasenlage. Die senkrechte Linie durch die Kugel verbindet "
              "den Zeiger mit dem Liniendiagramm rechts: Die Höhe der Kugel über der Achse "
              "ist die Auslenkung y (schwarze Kurve). Die Geschwindigkeit v (rote Kurve) "
              "läuft der Auslenkung um eine Viertelperiode voraus, die Beschleunigung a "
              "(blaue Kurve) um eine halbe Periode. Die zweite Schwingung (grün) und die "
              "Summe beider (violett) zeigen die Addition zweier Zeiger. Die Beschriftung "
              "markiert auf der Zeitachse jede Viertelperiode T/4 ab der Kugel.");
}

// The rows are written by hand and must follow MainLogic::keyPressed when a key changes there.
// Order matters as well: the row for the shift key qualifies the two step rows directly above it.
std::vector<std::pair<std::string, std::string>> keyHelpRows()
{
    return {
        {trc("key", "Leertaste"), tr("Animation ein und aus")},
        {trc("key", "Pfeil rechts, Bild ab"), tr("einen Winkelschritt vor")},
        {trc("key", "Pfeil links, Bild auf"), tr("einen Winkelschritt zurück")},
        {trc("key", "mit Umschalttaste"), tr("ein Grad statt eines Winkelschritts")},
        {trc("key", "Pos1"), tr("Phasenlage 0°")},
        {trc("key", "V / A"), tr("Geschwindigkeit / Beschleunigung ein und aus")},
        {trc("key", "L"), tr("Linie durchgehend oder ab Zeiger")},
        {trc("key", "B"), tr("Beschriftung ein und aus: Achsen, Perioden, Winkel, Legende")},
        {trc("key", "Esc"), tr("Ziehen beenden")},
        {trc("key", "Strg+C / Strg+S"), tr("Bild kopieren / Bild speichern")},
        {trc("key", "F1"), tr("diese Hilfe")},
        {trc("key", "Maus über der oberen Leiste"),
         tr("Phasenlage eintippen, dann Pinsel klicken")},
        {trc("key", "Klick auf die Kugel"), tr("Kugel ziehen ein und aus")},
        {trc("key", "Kugel drücken und ziehen"), tr("Kugel folgt, Loslassen beendet das Ziehen")},
        {trc("key", "Eingabetaste im Phasenfeld"), tr("Phasenlage übernehmen, wie der Pinsel")},
        {trc("key", "rechte Maustaste"), tr("Menü")},
        {trc("key", "Menütaste oder Umschalt+F10"),
         tr("Menü an der Kugel, Pfeiltasten und Eingabetaste darin")},
        {trc("key", "Esc im Phasenfeld"), tr("Tasten wieder für das Bild")}};
}
