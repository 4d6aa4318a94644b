#include "program/helptext.h"

const char* pictureExplanation()
{
    return "Links dreht sich der rote Zeiger auf dem Kreis; die rote Kugel an seiner "
           "Spitze zeigt die Phasenlage. Die senkrechte Linie durch die Kugel verbindet "
           "den Zeiger mit dem Liniendiagramm rechts: Die Höhe der Kugel über der Achse "
           "ist die Auslenkung y (schwarze Kurve). Die Geschwindigkeit v (rote Kurve) "
           "läuft der Auslenkung um eine Viertelperiode voraus, die Beschleunigung a "
           "(blaue Kurve) um eine halbe Periode. Die zweite Schwingung (grün) und die "
           "Summe beider (violett) zeigen die Addition zweier Zeiger. Die Beschriftung "
           "markiert auf der Zeitachse jede Viertelperiode T/4 ab der Kugel.";
}

std::vector<std::pair<std::string, std::string>> keyHelpRows()
{
    return {{"Leertaste", "Animation ein und aus"},
            {"Pfeil rechts, Bild ab", "einen Winkelschritt vor"},
            {"Pfeil links, Bild auf", "einen Winkelschritt zurück"},
            {"mit Umschalttaste", "ein Grad statt eines Winkelschritts"},
            {"Pos1", "Phasenlage 0°"},
            {"V / A", "Geschwindigkeit / Beschleunigung ein und aus"},
            {"L", "Linie durchgehend oder ab Zeiger"},
            {"B", "Beschriftung ein und aus: Achsen, Perioden, Winkel, Legende"},
            {"Esc", "Ziehen beenden"},
            {"Strg+C / Strg+S", "Bild kopieren / Bild speichern"},
            {"F1", "diese Hilfe"},
            {"Maus über der oberen Leiste", "Phasenlage eintippen, dann Pinsel klicken"},
            {"Klick auf die Kugel", "Kugel ziehen ein und aus"},
            {"Kugel drücken und ziehen", "Kugel folgt, Loslassen beendet das Ziehen"},
            {"Eingabetaste im Phasenfeld", "Phasenlage übernehmen, wie der Pinsel"},
            {"rechte Maustaste", "Menü"}};
}
