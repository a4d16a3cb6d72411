<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tarnveil Saved State Editor</source>
        <translation>Über den Tarnveil-Spielstand-Editor</translation>
    </message>
    <message>
        <source>About: Tarnveil Save State Editor</source>
        <translation>Über: Tarnveil-Spielstand-Editor</translation>
    </message>
    <message>
        <source>This game is really good. We´ll continue coding editors til the list is done (about 80 games left!!) Don´t forget to complain, bug-report or just give some feedback.</source>
        <translation>Dieses Spiel ist wirklich gut. Wir schreiben weiter Editoren, bis die Liste fertig ist (noch etwa 80 Spiele!!) Vergesst nicht, euch zu beschweren, Fehler zu melden oder einfach Rückmeldung zu geben.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>“%1 --help” tells more.</source>
        <translation>„%1 --help“ sagt mehr.</translation>
    </message>
    <message>
        <source>“tarnveil-cli --help” tells more.</source>
        <translation>„tarnveil-cli --help“ sagt mehr.</translation>
    </message>
    <message>
        <source>tarnveil-cli: %1
%2
%3
</source>
        <translation>tarnveil-cli: %1
%2
%3
</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Warp towns, General</source>
        <translation>Warp-Städte, Allgemein</translation>
    </message>
    <message>
        <source>Spells, %1</source>
        <translation>Zauber, %1</translation>
    </message>
    <message>
        <source>format</source>
        <comment>a table&apos;s row</comment>
        <translation>Format</translation>
    </message>
    <message>
        <source>sizes</source>
        <comment>a table&apos;s row</comment>
        <translation>Größen</translation>
    </message>
    <message>
        <source>%1 bytes in the file, %2 unpacked, work RAM at byte %3</source>
        <translation>%1 Bytes in der Datei, %2 entpackt, Arbeitsspeicher ab Byte %3</translation>
    </message>
    <message>
        <source>opens it</source>
        <translation>öffnet sie</translation>
    </message>
    <message>
        <source>refuses it: </source>
        <translation>lehnt sie ab: </translation>
    </message>
    <message>
        <source>Tells what each file is and whether each editor opens it. Exits with 1 when an editor refuses any of them.</source>
        <translation>Sagt, was jede Datei ist und ob jeder Editor sie öffnet. Endet mit 1, wenn ein Editor eine davon ablehnt.</translation>
    </message>
    <message>
        <source>Writes JSON.</source>
        <translation>Schreibt JSON.</translation>
    </message>
    <message>
        <source>“%1” is no list and code such as 1:12</source>
        <translation>„%1“ ist keine Liste mit Code wie 1:12</translation>
    </message>
    <message>
        <source>List #%1 holds the codes %2 to %3, not %4</source>
        <translation>Liste #%1 enthält die Codes %2 bis %3, nicht %4</translation>
    </message>
    <message>
        <source>no item is named “%1”</source>
        <translation>kein Gegenstand heißt „%1“</translation>
    </message>
    <message>
        <source>“%1” names an item in both lists: give it as 1:%2 or 2:%3</source>
        <translation>„%1“ nennt einen Gegenstand in beiden Listen: als 1:%2 oder 2:%3 angeben</translation>
    </message>
    <message>
        <source>no category is named “%1”; the categories are %2</source>
        <translation>keine Kategorie heißt „%1“; die Kategorien sind %2</translation>
    </message>
    <message>
        <source>“%1” is a category of both lists: give it as 1:%1 or 2:%1</source>
        <translation>„%1“ ist eine Kategorie beider Listen: als 1:%1 oder 2:%1 angeben</translation>
    </message>
    <message>
        <source>empty</source>
        <comment>a slot of the inventory</comment>
        <translation>leer</translation>
    </message>
    <message>
        <source>Writes the item inventory of each saved state, as Ombrith&apos;s Save does: items into slots 1 to 16 (the others kept), or the whole table filled with one category or with random items.</source>
        <translation>Schreibt das Inventar jedes Spielstands, wie es Ombriths Speichern tut: Gegenstände in die Plätze 1 bis 16 (die übrigen bleiben), oder die ganze Tabelle mit einer Kategorie oder mit zufälligen Gegenständen gefüllt.</translation>
    </message>
    <message>
        <source>Puts the item (its name, or list and code as 1:12) into slot N, 1 to 16.</source>
        <translation>Legt den Gegenstand (seinen Namen, oder Liste und Code wie 1:12) in Platz N, 1 bis 16.</translation>
    </message>
    <message>
        <source>Fills the table with every item of the category (swords, 2:keys, ...).</source>
        <translation>Füllt die Tabelle mit jedem Gegenstand der Kategorie (swords, 2:keys, ...).</translation>
    </message>
    <message>
        <source>Fills the table with random items.</source>
        <translation>Füllt die Tabelle mit zufälligen Gegenständen.</translation>
    </message>
    <message>
        <source>The list the random items come from, 1 (the default) or 2.</source>
        <translation>Die Liste, aus der die zufälligen Gegenstände kommen, 1 (die Vorgabe) oder 2.</translation>
    </message>
    <message>
        <source>Seeds the random fill, for the same items every time.</source>
        <translation>Startwert der Zufallsfüllung, für jedes Mal dieselben Gegenstände.</translation>
    </message>
    <message>
        <source>give one of --slot, --fill and --random</source>
        <translation>eine von --slot, --fill und --random angeben</translation>
    </message>
    <message>
        <source>--slot takes N=ITEM with N from 1 to %1, not “%2”</source>
        <translation>--slot nimmt N=GEGENSTAND mit N von 1 bis %1, nicht „%2“</translation>
    </message>
    <message>
        <source>--list takes 1 or 2</source>
        <translation>--list nimmt 1 oder 2</translation>
    </message>
    <message>
        <source>--seed takes a whole number</source>
        <translation>--seed nimmt eine ganze Zahl</translation>
    </message>
    <message>
        <source>%1: slot %2: %3 → %4
</source>
        <translation>%1: Platz %2: %3 → %4
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command “%1”</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>%1 (%2): written</source>
        <translation>%1 (%2): geschrieben</translation>
    </message>
    <message>
        <source>“%1” is given twice</source>
        <translation>„%1“ ist zweimal angegeben</translation>
    </message>
    <message>
        <source>no file given</source>
        <translation>keine Datei angegeben</translation>
    </message>
    <message>
        <source>Prints what would change and writes nothing.</source>
        <translation>Gibt aus, was sich ändern würde, und schreibt nichts.</translation>
    </message>
    <message>
        <source>Makes no backup (FILE.bak) before the file is replaced.</source>
        <translation>Legt keine Sicherung (DATEI.bak) an, bevor die Datei ersetzt wird.</translation>
    </message>
    <message>
        <source>Says what was written.</source>
        <translation>Sagt, was geschrieben wurde.</translation>
    </message>
    <message>
        <source>%1: saved; the file as it was is in %2
</source>
        <translation>%1: gespeichert; die Datei, wie sie war, liegt in %2
</translation>
    </message>
    <message>
        <source>%1: saved
</source>
        <translation>%1: gespeichert
</translation>
    </message>
    <message>
        <source>%1: nothing to change
</source>
        <translation>%1: nichts zu ändern
</translation>
    </message>
    <message>
        <source>%1: %2
</source>
        <translation>%1: %2
</translation>
    </message>
    <message>
        <source>Writes the named fields into each saved state, as Vessivar&apos;s Save writes them; a value out of its field&apos;s range is refused.</source>
        <translation>Schreibt die genannten Felder in jeden Spielstand, wie Vessivars Speichern sie schreibt; ein Wert außerhalb des Bereichs seines Felds wird abgelehnt.</translation>
    </message>
    <message>
        <source>A field (see tarnveil-cli fields) and its new value.</source>
        <translation>Ein Feld (siehe tarnveil-cli fields) und sein neuer Wert.</translation>
    </message>
    <message>
        <source>no field is named “%1”; the closest are %2</source>
        <translation>kein Feld heißt „%1“; am nächsten kommen %2</translation>
    </message>
    <message>
        <source>“%1” is a switch that Save writes when it is on; it takes only “on”</source>
        <translation>„%1“ ist ein Schalter, den Speichern schreibt, wenn er an ist; er nimmt nur „on“</translation>
    </message>
    <message>
        <source>no FIELD=VALUE given</source>
        <translation>kein FELD=WERT angegeben</translation>
    </message>
    <message>
        <source>on: writes its bytes</source>
        <translation>on: schreibt seine Bytes</translation>
    </message>
    <message>
        <source>no entry</source>
        <translation>kein Eintrag</translation>
    </message>
    <message>
        <source>%1, list byte %2 (no list)</source>
        <translation>%1, Listenbyte %2 (keine Liste)</translation>
    </message>
    <message>
        <source>%1 List #%2 %3</source>
        <comment>code, list, item</comment>
        <translation>%1 Liste #%2 %3</translation>
    </message>
    <message>
        <source>(no such item)</source>
        <translation>(kein solcher Gegenstand)</translation>
    </message>
    <message>
        <source>Lists every field Vessivar knows.</source>
        <translation>Listet jedes Feld, das Vessivar kennt.</translation>
    </message>
    <message>
        <source>Writes only the names, one a line.</source>
        <translation>Schreibt nur die Namen, einen je Zeile.</translation>
    </message>
    <message>
        <source>fields takes no file</source>
        <translation>fields nimmt keine Datei</translation>
    </message>
    <message>
        <source>Shows the values a saved state holds, as Vessivar decodes them.</source>
        <translation>Zeigt die Werte, die ein Spielstand enthält, so wie Vessivar sie liest.</translation>
    </message>
    <message>
        <source>Adds the 96 slots of the inventory.</source>
        <translation>Fügt die 96 Plätze des Inventars hinzu.</translation>
    </message>
    <message>
        <source>Fields to show (all when none is named).</source>
        <translation>Anzuzeigende Felder (alle, wenn keines genannt ist).</translation>
    </message>
    <message>
        <source>“%1” is a switch that Save writes; a file holds no value of it to show</source>
        <translation>„%1“ ist ein Schalter, den Speichern schreibt; eine Datei enthält keinen Wert davon, der sich zeigen ließe</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>FILE</source>
        <comment>placeholder of a file in the help</comment>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>N=ITEM</source>
        <comment>placeholder in the help: a slot and an item</comment>
        <translation>N=GEGENSTAND</translation>
    </message>
    <message>
        <source>CATEGORY</source>
        <comment>placeholder in the help</comment>
        <translation>KATEGORIE</translation>
    </message>
    <message>
        <source>FIELD=VALUE</source>
        <comment>placeholder in the help</comment>
        <translation>FELD=WERT</translation>
    </message>
    <message>
        <source>NAME</source>
        <comment>column of a table</comment>
        <translation>NAME</translation>
    </message>
    <message>
        <source>READABLE</source>
        <comment>column of a table: the field&apos;s plain name</comment>
        <translation>KLARNAME</translation>
    </message>
    <message>
        <source>POSITION</source>
        <comment>column of a table: the first byte</comment>
        <translation>POSITION</translation>
    </message>
    <message>
        <source>WIDTH</source>
        <comment>column of a table: in bytes</comment>
        <translation>BREITE</translation>
    </message>
    <message>
        <source>ENCODING</source>
        <comment>column of a table</comment>
        <translation>KODIERUNG</translation>
    </message>
    <message>
        <source>ACCEPTS</source>
        <comment>column of a table: the values accepted</comment>
        <translation>ERLAUBT</translation>
    </message>
    <message>
        <source>FIELD</source>
        <comment>column of a table: the field in words</comment>
        <translation>FELD</translation>
    </message>
    <message>
        <source>FIELD</source>
        <comment>placeholder of a field&apos;s name in the help</comment>
        <translation>FELD</translation>
    </message>
    <message>
        <source>Shows the fields whose values differ between two saved states, of any formats the editors read. Exits with 0 when they are the same, 1 when they differ and 2 when a state cannot be read.</source>
        <translation>Zeigt die Felder, deren Werte sich zwischen zwei Spielständen unterscheiden, in jedem Format, das die Editoren lesen. Endet mit 0, wenn sie gleich sind, mit 1, wenn sie sich unterscheiden, und mit 2, wenn ein Spielstand nicht gelesen werden kann.</translation>
    </message>
    <message>
        <source>Compares the 96 slots of the inventory too.</source>
        <translation>Vergleicht auch die 96 Plätze des Inventars.</translation>
    </message>
    <message>
        <source>A saved state, a backup (.bak), a state of a bsnes archive or a running game.</source>
        <translation>Ein Spielstand, eine Sicherung (.bak), ein Spielstand eines bsnes-Archivs oder ein laufendes Spiel.</translation>
    </message>
    <message>
        <source>The state to compare it with.</source>
        <translation>Der Spielstand, mit dem er verglichen wird.</translation>
    </message>
    <message>
        <source>diff compares two states, and %1 were given</source>
        <translation>diff vergleicht zwei Spielstände, und %1 wurden angegeben</translation>
    </message>
    <message>
        <source>“%1” takes %2 in JSON</source>
        <translation>„%1“ nimmt in JSON %2</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>eine Zeichenkette</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is no JSON: %2</source>
        <translation>%1 ist kein JSON: %2</translation>
    </message>
    <message>
        <source>the standard input</source>
        <translation>die Standardeingabe</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>sie ist zu groß</translation>
    </message>
    <message>
        <source>a member of the JSON&apos;s fields has no “name”</source>
        <translation>ein Eintrag der Felder im JSON hat keinen „name“</translation>
    </message>
    <message>
        <source>“%1” is a switch, which JSON does not set</source>
        <translation>„%1“ ist ein Schalter, den JSON nicht setzt</translation>
    </message>
    <message>
        <source>“%1” takes the class&apos;s stored value, a number from 0 to 255</source>
        <translation>„%1“ nimmt den gespeicherten Wert der Klasse, eine Zahl von 0 bis 255</translation>
    </message>
    <message>
        <source>the JSON names no field</source>
        <translation>das JSON nennt kein Feld</translation>
    </message>
    <message>
        <source>Also writes the fields that JSON as show --json writes names, whole or in part, read from the file JSON or, for -, from the standard input.</source>
        <translation>Schreibt auch die Felder, die JSON, wie show --json es schreibt, ganz oder teilweise nennt, gelesen aus der Datei JSON oder, für -, aus der Standardeingabe.</translation>
    </message>
    <message>
        <source>JSON</source>
        <comment>placeholder in the help</comment>
        <translation>JSON</translation>
    </message>
    <message>
        <source>info FILE...</source>
        <translation>info DATEI...</translation>
    </message>
    <message>
        <source>what each file is, and which editor opens it</source>
        <translation>was jede Datei ist und welcher Editor sie öffnet</translation>
    </message>
    <message>
        <source>fields [--json]</source>
        <translation>fields [--json]</translation>
    </message>
    <message>
        <source>every field Vessivar knows</source>
        <translation>jedes Feld, das Vessivar kennt</translation>
    </message>
    <message>
        <source>show FILE [FIELD...] [--json] [--items]</source>
        <translation>show DATEI [FELD...] [--json] [--items]</translation>
    </message>
    <message>
        <source>the values the file holds</source>
        <translation>die Werte, die die Datei enthält</translation>
    </message>
    <message>
        <source>set FILE... [FIELD=VALUE...] [--from JSON] [--dry-run] [--no-backup] [--verbose]</source>
        <translation>set DATEI... [FELD=WERT...] [--from JSON] [--dry-run] [--no-backup] [--verbose]</translation>
    </message>
    <message>
        <source>writes the named fields</source>
        <translation>schreibt die genannten Felder</translation>
    </message>
    <message>
        <source>items FILE... (--slot N=ITEM... | --fill CATEGORY | --random [--list N]
      [--seed S]) [--dry-run] [--no-backup] [--verbose]</source>
        <translation>items DATEI... (--slot N=GEGENSTAND... | --fill KATEGORIE
      | --random [--list N] [--seed S]) [--dry-run] [--no-backup] [--verbose]</translation>
    </message>
    <message>
        <source>writes the inventory</source>
        <translation>schreibt das Inventar</translation>
    </message>
    <message>
        <source>diff FILE1 FILE2 [--json] [--items]</source>
        <translation>diff DATEI1 DATEI2 [--json] [--items]</translation>
    </message>
    <message>
        <source>the fields whose values differ</source>
        <translation>die Felder, deren Werte sich unterscheiden</translation>
    </message>
    <message>
        <source>Usage: tarnveil-cli COMMAND [ARGUMENTS]</source>
        <translation>Aufruf: tarnveil-cli BEFEHL [ARGUMENTE]</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Saved states, or a running game: %1.</source>
        <translation>Spielstände, oder ein laufendes Spiel: %1.</translation>
    </message>
    <message>
        <source>A FILE may also be a running game:</source>
        <translation>Eine DATEI kann auch ein laufendes Spiel sein:</translation>
    </message>
    <message>
        <source>tarnveil-cli COMMAND --help tells more; see also tarnveil-cli(1).
</source>
        <translation>tarnveil-cli BEFEHL --help sagt mehr; siehe auch tarnveil-cli(1).
</translation>
    </message>
    <message>
        <source>A saved state, or a running game: %1.</source>
        <translation>Ein Spielstand, oder ein laufendes Spiel: %1.</translation>
    </message>
    <message>
        <source>%1 Nothing was written; --no-backup saves without a backup.</source>
        <translation>%1 Es wurde nichts geschrieben; --no-backup speichert ohne Sicherung.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Only one saved state can be opened at a time, and %1 were given.</source>
        <translation>Es kann nur ein Spielstand auf einmal geöffnet werden, angegeben wurden %1.</translation>
    </message>
    <message>
        <source>A saved state to open, as File &gt; Open would, or a running game, as File &gt; Connect to a Running Game would: %1.</source>
        <translation>Ein zu öffnender Spielstand, wie Datei &gt; Öffnen ihn öffnen würde, oder ein laufendes Spiel, wie Datei &gt; Mit laufendem Spiel verbinden es öffnen würde: %1.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Snes9x Saved States</source>
        <translation>Snes9x-Spielstände</translation>
    </message>
    <message>
        <source>RetroArch Saved States</source>
        <translation>RetroArch-Spielstände</translation>
    </message>
    <message>
        <source>Mesen Saved States</source>
        <translation>Mesen-Spielstände</translation>
    </message>
    <message>
        <source>bsnes Saved States</source>
        <translation>bsnes-Spielstände</translation>
    </message>
    <message>
        <source>Mednafen Saved States</source>
        <translation>Mednafen-Spielstände</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Could not open the saved state</source>
        <translation>Der Spielstand konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Could not save the saved state</source>
        <translation>Der Spielstand konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>ares Saved States</source>
        <translation>ares-Spielstände</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Changes…</source>
        <translation>Ä&amp;nderungen…</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <comment>the step undone</comment>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <comment>the step redone</comment>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Save without a backup?</source>
        <translation>Ohne Sicherung speichern?</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>No value differs from the one last opened or saved.</source>
        <translation>Kein Wert weicht von dem zuletzt geöffneten oder gespeicherten ab.</translation>
    </message>
    <message>
        <source>%1 Nothing else was started; try again once it has answered.</source>
        <translation>%1 Sonst wurde nichts begonnen; versuchen Sie es erneut, sobald es geantwortet hat.</translation>
    </message>
    <message>
        <source>Saved over %1.</source>
        <translation>Über %1 gespeichert.</translation>
    </message>
    <message>
        <source>Saved over %1; its first version was downloaded as %2.</source>
        <translation>Über %1 gespeichert; seine erste Fassung wurde als %2 heruntergeladen.</translation>
    </message>
    <message>
        <source>Saved: your browser downloaded it as %1, into its downloads folder.</source>
        <translation>Gespeichert: Dein Browser hat den Spielstand als %1 in seinen Download-Ordner heruntergeladen.</translation>
    </message>
    <message>
        <source>The browser took neither a write of %1 nor its download (%2). Save again to try once more: your edits are still here.</source>
        <translation>Der Browser hat %1 weder geschrieben noch heruntergeladen (%2). Speichere noch einmal, um es erneut zu versuchen: Deine Änderungen sind noch da.</translation>
    </message>
    <message>
        <source>The browser did not let the page write %1 (%2). It downloaded the saved state as %1 instead, into its downloads folder.</source>
        <translation>Der Browser hat der Seite nicht erlaubt, %1 zu schreiben (%2). Er hat den gespeicherten Spielstand stattdessen als %1 in seinen Download-Ordner heruntergeladen.</translation>
    </message>
</context>
<context>
    <name>FieldBoxes</name>
    <message>
        <source>%1 Save will refuse it.</source>
        <comment>a reason the value does not fit, then this</comment>
        <translation>%1 Speichern wird ihn ablehnen.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a field&apos;s name: its range</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>FieldCodec</name>
    <message>
        <source>%1: %2.</source>
        <comment>a field&apos;s name: why its value does not fit</comment>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1 is not between %2 and %3</source>
        <translation>%1 liegt nicht zwischen %2 und %3</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <comment>a range of numbers</comment>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>up to %1 characters of the Windows-1252 code page, saved in capitals</source>
        <translation>bis zu %1 Zeichen der Codepage Windows-1252, in Großbuchstaben gespeichert</translation>
    </message>
    <message>
        <source>up to %1 characters of the Windows-1252 code page</source>
        <translation>bis zu %1 Zeichen der Codepage Windows-1252</translation>
    </message>
    <message>
        <source>one of the classes in the list</source>
        <translation>einer der Typen in der Liste</translation>
    </message>
    <message>
        <source>the file is too short to hold it</source>
        <translation>die Datei ist zu kurz, um ihn zu enthalten</translation>
    </message>
    <message>
        <source>The file is too short to hold the %1 range.</source>
        <translation>Die Datei ist zu kurz, um den Bereich %1 zu enthalten.</translation>
    </message>
</context>
<context>
    <name>FileDrop</name>
    <message>
        <source>Open by drag and drop</source>
        <translation>Öffnen per Ziehen und Ablegen</translation>
    </message>
    <message>
        <source>Drop one saved state at a time.</source>
        <translation>Bitte nur einen Spielstand auf einmal ablegen.</translation>
    </message>
</context>
<context>
    <name>FileMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Re&amp;vert</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Connect to a Running Game…</source>
        <translation>Mit laufendem Spiel &amp;verbinden…</translation>
    </message>
</context>
<context>
    <name>GameAddress</name>
    <message>
        <source>RetroArch at %1</source>
        <translation>RetroArch auf %1</translation>
    </message>
    <message>
        <source>a game running in RetroArch, with its network commands on (retroarch:// alone: this machine, port 55355)</source>
        <translation>ein in RetroArch laufendes Spiel, mit eingeschalteten Netzwerkbefehlen (retroarch:// allein: dieser Rechner, Port 55355)</translation>
    </message>
    <message>
        <source>RetroArch&apos;s network commands</source>
        <translation>RetroArchs Netzwerkbefehle</translation>
    </message>
    <message>
        <source>The game running in RetroArch is read and written through RetroArch&apos;s network commands, which are off by default: turn on Settings → Network → Network Commands.</source>
        <translation>Das in RetroArch laufende Spiel wird über RetroArchs Netzwerkbefehle gelesen und geschrieben, die anfangs ausgeschaltet sind: Einstellungen → Netzwerk → Netzwerkbefehle einschalten.</translation>
    </message>
    <message>
        <source>“%1” is no address of a running game: write retroarch://HOST or retroarch://HOST:PORT, such as retroarch://127.0.0.1:55355.</source>
        <translation>„%1“ ist keine Adresse eines laufenden Spiels: bitte retroarch://HOST oder retroarch://HOST:PORT schreiben, etwa retroarch://127.0.0.1:55355.</translation>
    </message>
    <message>
        <source>%1 in RetroArch</source>
        <translation>%1 in RetroArch</translation>
    </message>
    <message>
        <source>%1 - %2 in RetroArch</source>
        <translation>%1 - %2 in RetroArch</translation>
    </message>
    <message>
        <source>the usb2snes bridge at %1</source>
        <translation>die usb2snes-Brücke auf %1</translation>
    </message>
    <message>
        <source>a game behind a usb2snes bridge (QUsb2Snes, SNI): port 23074 unless named, the device percent-encoded, needed when the bridge lists several</source>
        <translation>ein Spiel hinter einer usb2snes-Brücke (QUsb2Snes, SNI): Port 23074, wenn keiner genannt ist, das Gerät prozentkodiert, nötig, wenn die Brücke mehrere nennt</translation>
    </message>
    <message>
        <source>A usb2snes bridge (QUsb2Snes, SNI)</source>
        <translation>Eine usb2snes-Brücke (QUsb2Snes, SNI)</translation>
    </message>
    <message>
        <source>The game is read and written through a usb2snes bridge, QUsb2Snes or SNI, which reaches RetroArch, emulators with network access and a console with an FXPak Pro. Start the bridge first; it listens on port 23074.</source>
        <translation>Das Spiel wird über eine usb2snes-Brücke gelesen und geschrieben, QUsb2Snes oder SNI, die RetroArch, Emulatoren mit Netzwerkzugang und eine Konsole mit FXPak Pro erreicht. Starten Sie zuerst die Brücke; sie lauscht auf Port 23074.</translation>
    </message>
    <message>
        <source>“%1” is no address of a usb2snes bridge: write usb2snes://HOST, usb2snes://HOST:PORT or usb2snes://HOST:PORT/DEVICE, such as usb2snes://127.0.0.1:23074.</source>
        <translation>„%1“ ist keine Adresse einer usb2snes-Brücke: Schreiben Sie usb2snes://HOST, usb2snes://HOST:PORT oder usb2snes://HOST:PORT/GERÄT, etwa usb2snes://127.0.0.1:23074.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>%1 - %2 on %3 via %4</source>
        <translation>%1 - %2 auf %3 über %4</translation>
    </message>
    <message>
        <source>Choose a device</source>
        <translation>Gerät wählen</translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 lists %2 devices. Which one runs the game?</source>
        <translation>Die usb2snes-Brücke auf %1 nennt %2 Geräte. Auf welchem läuft das Spiel?</translation>
    </message>
    <message>
        <source>retroarch://HOST[:PORT]</source>
        <translation>retroarch://HOST[:PORT]</translation>
    </message>
    <message>
        <source>usb2snes://HOST[:PORT][/DEVICE]</source>
        <translation>usb2snes://HOST[:PORT][/GERÄT]</translation>
    </message>
    <message>
        <source>“%1” is no address of a running game: write %2.</source>
        <translation>„%1“ ist keine Adresse eines laufenden Spiels: bitte %2 schreiben.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
</context>
<context>
    <name>GameDialog</name>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Rechner:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Connect to a Running Game</source>
        <translation>Mit laufendem Spiel verbinden</translation>
    </message>
    <message>
        <source>the only one the bridge lists</source>
        <translation>das einzige, das die Brücke nennt</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <source>&amp;Through:</source>
        <translation>Ü&amp;ber:</translation>
    </message>
    <message>
        <source>A page in a browser cannot reach RetroArch&apos;s network commands: browsers give pages no UDP. Start a usb2snes bridge (QUsb2Snes, SNI) beside RetroArch and connect through it.</source>
        <translation>Eine Seite im Browser erreicht die Netzwerkbefehle von RetroArch nicht: Browser geben Seiten kein UDP. Starten Sie neben RetroArch eine usb2snes-Brücke (QUsb2Snes, SNI) und verbinden Sie sich über sie.</translation>
    </message>
</context>
<context>
    <name>GameSource</name>
    <message>
        <source>Offsets %1 to %2 lie outside the work RAM.</source>
        <translation>Die Positionen %1 bis %2 liegen außerhalb des Arbeitsspeichers.</translation>
    </message>
    <message>
        <source>Waiting for %1…</source>
        <translation>Warte auf %1…</translation>
    </message>
    <message>
        <source>%1 Nothing was saved.</source>
        <translation>%1 Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>%1 The values written before it could not be put back: the game may hold part of this Save. Reload (F5) shows what it holds now.</source>
        <translation>%1 Die zuvor geschriebenen Werte ließen sich nicht zurücksetzen: Das Spiel kann einen Teil dieses Speicherns enthalten. Neu laden (F5) zeigt, was es jetzt enthält.</translation>
    </message>
    <message>
        <source>The game gave %1 bytes where %2 were asked, at offset %3 of the work RAM. Nothing was written; try again.</source>
        <translation>Das Spiel gab %1 Bytes, wo %2 erbeten waren, an Position %3 des Arbeitsspeichers. Nichts wurde geschrieben; bitte noch einmal versuchen.</translation>
    </message>
    <message>
        <source>%1 The values written before it could not be put back: the game may hold part of this Save.</source>
        <translation>%1 Die zuvor geschriebenen Werte ließen sich nicht zurücksetzen: Das Spiel kann einen Teil dieses Speicherns enthalten.</translation>
    </message>
</context>
<context>
    <name>ItemCategories</name>
    <message>
        <source>Consumables</source>
        <translation>Verbrauchsgüter</translation>
    </message>
    <message>
        <source>Balls &amp;&amp; Misc.</source>
        <translation>Kugeln &amp;&amp; Sonst.</translation>
    </message>
    <message>
        <source>Swords</source>
        <translation>Schwerter</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Äxte</translation>
    </message>
    <message>
        <source>Rods</source>
        <translation>Stäbe</translation>
    </message>
    <message>
        <source>Whips</source>
        <translation>Peitschen</translation>
    </message>
    <message>
        <source>Spears</source>
        <translation>Speere</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Bows</source>
        <translation>Bögen</translation>
    </message>
    <message>
        <source>Armor</source>
        <translation>Rüstungen</translation>
    </message>
    <message>
        <source>Shielding</source>
        <translation>Schilde</translation>
    </message>
    <message>
        <source>Helmets</source>
        <translation>Helme</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Ringe</translation>
    </message>
    <message>
        <source>Rocks</source>
        <translation>Steine</translation>
    </message>
    <message>
        <source>Misc. Items</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Scenario</source>
        <translation>Handlung</translation>
    </message>
</context>
<context>
    <name>ItemWindow</name>
    <message>
        <source>Zsnes Save State Files (*.zs*)</source>
        <translation>Zsnes-Spielstanddateien (*.zs*)</translation>
    </message>
    <message>
        <source>Tarnveil Item Editor v1.0</source>
        <translation>Tarnveil-Gegenstandseditor v1.0</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>First 16 Slots</source>
        <translation>Erste 16 Plätze</translation>
    </message>
    <message>
        <source>Misc. Features</source>
        <translation>Weitere Funktionen</translation>
    </message>
    <message>
        <source>IMPORTANT: This Item editor WON´T read any value from your file, it will just write, but be sure to load a file. The items will be saved according to your selection. What you see is what is saved.</source>
        <translation>WICHTIG: Dieser Gegenstandseditor liest KEINEN Wert aus deiner Datei, er schreibt nur, aber lade trotzdem eine Datei. Die Gegenstände werden nach deiner Auswahl gespeichert. Was du siehst, wird gespeichert.</translation>
    </message>
    <message>
        <source>According to Mirrat´s Item List, I´m gonna split the Item List into two sets of 200+ items. Since the game has more than 400 items and only 96 slots for it, it´s hard to develop a smart item editor. If you find this editor hard to use, mail me to see what can be done.  </source>
        <translation>Nach Mirrats Gegenstandsliste teile ich die Liste in zwei Sätze mit je über 200 Gegenständen. Da das Spiel mehr als 400 Gegenstände und nur 96 Plätze dafür hat, ist ein schlauer Gegenstandseditor schwer zu bauen. Wenn du diesen Editor schwer zu bedienen findest, schreib mir, was sich machen lässt.  </translation>
    </message>
    <message>
        <source>Item List #1</source>
        <translation>Gegenstandsliste #1</translation>
    </message>
    <message>
        <source>Item List #2</source>
        <translation>Gegenstandsliste #2</translation>
    </message>
    <message>
        <source>Slot %1, Item List #%2</source>
        <translation>Platz %1, Gegenstandsliste #%2</translation>
    </message>
    <message>
        <source>%1: codes %2 to %3</source>
        <translation>%1: Codes %2 bis %3</translation>
    </message>
    <message>
        <source>If you can´t find an item, type in the name of it and the box will return the list # of it. You can also type part of the name.</source>
        <translation>Findest du einen Gegenstand nicht, gib seinen Namen oder einen Teil davon ein: das Feld nennt seine Liste.</translation>
    </message>
    <message>
        <source>Search for:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>Search for</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>&amp;Find it</source>
        <translation>&amp;Finden</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>Suchergebnis</translation>
    </message>
    <message>
        <source>Item Combos</source>
        <translation>Gegenstandssätze</translation>
    </message>
    <message>
        <source>Random List</source>
        <translation>Zufallsliste</translation>
    </message>
    <message>
        <source>List #1</source>
        <translation>Liste #1</translation>
    </message>
    <message>
        <source>Combo List #1: %1</source>
        <translation>Satzliste #1: %1</translation>
    </message>
    <message>
        <source>List #2</source>
        <translation>Liste #2</translation>
    </message>
    <message>
        <source>Combo List #2: %1</source>
        <translation>Satzliste #2: %1</translation>
    </message>
    <message>
        <source>From List #%1</source>
        <translation>Aus Liste #%1</translation>
    </message>
    <message>
        <source>Random: %1</source>
        <translation>Zufall: %1</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Gewählt:</translation>
    </message>
    <message>
        <source>Item List: Mirrat</source>
        <translation>Gegenstandsliste: Mirrat</translation>
    </message>
    <message>
        <source>Programming: Quenlow</source>
        <translation>Programmierung: Quenlow</translation>
    </message>
    <message>
        <source>Bugtesting: Corwyn</source>
        <translation>Fehlersuche: Corwyn</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Found in List #1</source>
        <translation>In Liste #1 gefunden</translation>
    </message>
    <message>
        <source>Found in List #2</source>
        <translation>In Liste #2 gefunden</translation>
    </message>
    <message>
        <source>Not Found!</source>
        <translation>Nicht gefunden!</translation>
    </message>
    <message>
        <source>Selected: Combo List #1</source>
        <translation>Gewählt: Satzliste #1</translation>
    </message>
    <message>
        <source>Selected: Combo List #2</source>
        <translation>Gewählt: Satzliste #2</translation>
    </message>
    <message>
        <source>Selected: Random</source>
        <translation>Gewählt: Zufall</translation>
    </message>
    <message>
        <source>Writes the item inventory of a saved state of Tarnveil (ZSNES&apos;s or another emulator&apos;s), or of the game running in RetroArch or behind a usb2snes bridge.</source>
        <translation>Schreibt das Inventar eines Spielstands von Tarnveil (von ZSNES oder einem anderen Emulator) oder des in RetroArch oder hinter einer usb2snes-Brücke laufenden Spiels.</translation>
    </message>
    <message>
        <source>Combo List #1</source>
        <translation>Satzliste #1</translation>
    </message>
    <message>
        <source>Combo List #2</source>
        <translation>Satzliste #2</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no fill chosen</comment>
        <translation>keine</translation>
    </message>
    <message>
        <source>Fill: %1 → %2</source>
        <translation>Füllen: %1 → %2</translation>
    </message>
</context>
<context>
    <name>NameCodec</name>
    <message>
        <source>the character “%1” has no byte in the saved state&apos;s character set (Windows-1252)</source>
        <translation>das Zeichen „%1“ hat kein Byte im Zeichensatz des Spielstands (Windows-1252)</translation>
    </message>
</context>
<context>
    <name>PartyFields</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Stufe:</translation>
    </message>
    <message>
        <source>Lvl</source>
        <translation>St.</translation>
    </message>
    <message>
        <source>Lvl:</source>
        <translation>St.:</translation>
    </message>
    <message>
        <source>H. Points (left)</source>
        <translation>Lebenspunkte (links)</translation>
    </message>
    <message>
        <source>H. Points:</source>
        <translation>LP:</translation>
    </message>
    <message>
        <source>H. Points (right)</source>
        <translation>Lebenspunkte (rechts)</translation>
    </message>
    <message>
        <source>H. Points</source>
        <translation>Lebenspunkte</translation>
    </message>
    <message>
        <source>M. Points (left)</source>
        <translation>Magiepunkte (links)</translation>
    </message>
    <message>
        <source>M. Points:</source>
        <translation>MP:</translation>
    </message>
    <message>
        <source>M. Points (right)</source>
        <translation>Magiepunkte (rechts)</translation>
    </message>
    <message>
        <source>ATP (left)</source>
        <translation>ATP (links)</translation>
    </message>
    <message>
        <source>ATP:</source>
        <translation>ATP:</translation>
    </message>
    <message>
        <source>ATP</source>
        <translation>ATP</translation>
    </message>
    <message>
        <source>ATP (right)</source>
        <translation>ATP (rechts)</translation>
    </message>
    <message>
        <source>DFP (left)</source>
        <translation>DFP (links)</translation>
    </message>
    <message>
        <source>DFP:</source>
        <translation>DFP:</translation>
    </message>
    <message>
        <source>DFP</source>
        <translation>DFP</translation>
    </message>
    <message>
        <source>DFP (right)</source>
        <translation>DFP (rechts)</translation>
    </message>
    <message>
        <source>STR (left)</source>
        <translation>STR (links)</translation>
    </message>
    <message>
        <source>STR:</source>
        <translation>STR:</translation>
    </message>
    <message>
        <source>STR</source>
        <translation>STR</translation>
    </message>
    <message>
        <source>STR (right)</source>
        <translation>STR (rechts)</translation>
    </message>
    <message>
        <source>AGL (left)</source>
        <translation>AGL (links)</translation>
    </message>
    <message>
        <source>AGL:</source>
        <translation>AGL:</translation>
    </message>
    <message>
        <source>AGL</source>
        <translation>AGL</translation>
    </message>
    <message>
        <source>AGL (right)</source>
        <translation>AGL (rechts)</translation>
    </message>
    <message>
        <source>INT (left)</source>
        <translation>INT (links)</translation>
    </message>
    <message>
        <source>INT:</source>
        <translation>INT:</translation>
    </message>
    <message>
        <source>INT</source>
        <translation>INT</translation>
    </message>
    <message>
        <source>INT (right)</source>
        <translation>INT (rechts)</translation>
    </message>
    <message>
        <source>GUT (left)</source>
        <translation>GUT (links)</translation>
    </message>
    <message>
        <source>GUT:</source>
        <translation>GUT:</translation>
    </message>
    <message>
        <source>GUT</source>
        <translation>GUT</translation>
    </message>
    <message>
        <source>GUT (right)</source>
        <translation>GUT (rechts)</translation>
    </message>
    <message>
        <source>MGR (left)</source>
        <translation>MGR (links)</translation>
    </message>
    <message>
        <source>MGR:</source>
        <translation>MGR:</translation>
    </message>
    <message>
        <source>MGR</source>
        <translation>MGR</translation>
    </message>
    <message>
        <source>MGR (right)</source>
        <translation>MGR (rechts)</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Exp</translation>
    </message>
    <message>
        <source>Exp:</source>
        <translation>Exp:</translation>
    </message>
    <message>
        <source>Next Lvl</source>
        <translation>Aufstieg</translation>
    </message>
    <message>
        <source>Next Lvl:</source>
        <translation>Aufstieg:</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Gold Pieces</source>
        <translation>Goldstücke</translation>
    </message>
    <message>
        <source>Gold Pieces:</source>
        <translation>Goldstücke:</translation>
    </message>
    <message>
        <source>Casino Coins</source>
        <translation>Jetons</translation>
    </message>
    <message>
        <source>Casino Coins:</source>
        <translation>Jetons:</translation>
    </message>
    <message>
        <source>Capsule Monster #%1</source>
        <translation>Kapselmonster #%1</translation>
    </message>
    <message>
        <source>Capsule M.</source>
        <translation>Kapsel-M.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a field&apos;s caption, its owner</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>PartyWindow</name>
    <message>
        <source>Capsule M.</source>
        <translation>Kapsel-M.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Tarnveil Saved State Editor v1.0</source>
        <translation>Tarnveil-Spielstand-Editor v1.0</translation>
    </message>
    <message>
        <source>Zsnes Saved States (*.zs*)</source>
        <translation>Zsnes-Spielstände (*.zs*)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Spells, %1</source>
        <translation>Zauber, %1</translation>
    </message>
    <message>
        <source>Capsule Monsters</source>
        <translation>Kapselmonster</translation>
    </message>
    <message>
        <source>Enable all the towns when using the Warp Spell</source>
        <translation>Alle Städte für den Warp-Zauber freischalten</translation>
    </message>
    <message>
        <source>Edits the party in a saved state of Tarnveil (ZSNES&apos;s or another emulator&apos;s), or in the game running in RetroArch or behind a usb2snes bridge.</source>
        <translation>Bearbeitet die Gruppe in einem Spielstand von Tarnveil (von ZSNES oder einem anderen Emulator) oder im in RetroArch oder hinter einer usb2snes-Brücke laufenden Spiel.</translation>
    </message>
</context>
<context>
    <name>RetroArchChannel</name>
    <message>
        <source>Save a state in RetroArch and open that file instead, or run the game with a core that publishes its memory, such as bsnes-mercury.</source>
        <translation>Bitte stattdessen in RetroArch einen Spielstand speichern und diese Datei öffnen, oder das Spiel mit einem Kern ausführen, der seinen Speicher offenlegt, wie bsnes-mercury.</translation>
    </message>
    <message>
        <source>%1 is not answering. Is RetroArch running there, with its network commands on? They are off by default: turn on Settings → Network → Network Commands (or set network_cmd_enable = &quot;true&quot; in retroarch.cfg), and check that its port (network_cmd_port) is %2.</source>
        <translation>%1 antwortet nicht. Läuft RetroArch dort, mit eingeschalteten Netzwerkbefehlen? Sie sind anfangs ausgeschaltet: Einstellungen → Netzwerk → Netzwerkbefehle einschalten (oder network_cmd_enable = &quot;true&quot; in retroarch.cfg setzen), und prüfen, dass sein Port (network_cmd_port) %2 ist.</translation>
    </message>
    <message>
        <source>The core that %1 runs hands over a buffer that is not the game&apos;s work RAM: where the fields lie it reads as nothing but zeros. Nothing was read from it or written to it. %2</source>
        <translation>Der Kern, den %1 ausführt, gibt einen Puffer heraus, der nicht der Arbeitsspeicher des Spiels ist: wo die Felder liegen, enthält er nichts als Nullen. Es wurde nichts daraus gelesen oder hineingeschrieben. %2</translation>
    </message>
    <message>
        <source>%1 did not take the write: after %2 bytes were written at offset %3 of the work RAM, the game holds other bytes there. RetroArch&apos;s achievements in hardcore mode, or a core whose memory is not the game&apos;s, keep a write from reaching the game.</source>
        <translation>%1 hat das Schreiben nicht übernommen: nachdem %2 Bytes an Position %3 des Arbeitsspeichers geschrieben wurden, stehen dort im Spiel andere Bytes. RetroArchs Errungenschaften im Hardcore-Modus oder ein Kern, dessen Speicher nicht der des Spiels ist, lassen einen Schreibbefehl nicht bis ins Spiel.</translation>
    </message>
    <message>
        <source>%1 gave a reply that cannot be trusted: asked “%2”, it answered “%3”, and %4. Nothing was written; try again.</source>
        <translation>%1 gab eine Antwort, der nicht zu trauen ist: gefragt „%2“, antwortete es „%3“, und %4. Es wurde nichts geschrieben; bitte noch einmal versuchen.</translation>
    </message>
    <message>
        <source>a game running in %1: “%2” (%3, CRC-32 %4), its work RAM read with %5</source>
        <translation>ein Spiel, das in %1 läuft: „%2“ (%3, CRC-32 %4), sein Arbeitsspeicher gelesen mit %5</translation>
    </message>
    <message>
        <source>RetroArch now runs “%1” (CRC-32 %2), not the game whose values were shown (CRC-32 %3). Nothing was written; Reload (F5) reads the game running now.</source>
        <translation>RetroArch führt jetzt „%1“ aus (CRC-32 %2), nicht das Spiel, dessen Werte gezeigt wurden (CRC-32 %3). Es wurde nichts geschrieben; Neu laden (F5) liest das Spiel, das jetzt läuft.</translation>
    </message>
    <message>
        <source>No machine called “%1” is found on the network (%2). Check the name in the address, or give the machine&apos;s IP address.</source>
        <translation>Im Netzwerk ist kein Rechner namens „%1“ zu finden (%2). Bitte den Namen in der Adresse prüfen oder die IP-Adresse des Rechners angeben.</translation>
    </message>
    <message>
        <source>%1 has no game loaded. Load Tarnveil in RetroArch, with a core of the Super Nintendo, then try again.</source>
        <translation>%1 hat kein Spiel geladen. Bitte Tarnveil in RetroArch mit einem Kern für das Super Nintendo laden und es dann noch einmal versuchen.</translation>
    </message>
    <message>
        <source>%1 is running “%2”, a game of another console (%3). These editors edit Tarnveil, a game of the Super Nintendo.</source>
        <translation>%1 führt „%2“ aus, ein Spiel einer anderen Konsole (%3). Diese Editoren bearbeiten Tarnveil, ein Spiel für das Super Nintendo.</translation>
    </message>
    <message>
        <source>it read nothing</source>
        <translation>es hat nichts gelesen</translation>
    </message>
    <message>
        <source>asked “%1”, it did not answer</source>
        <translation>gefragt „%1“, antwortete es nicht</translation>
    </message>
    <message>
        <source>asked “%1”, it answered “%2”</source>
        <translation>gefragt „%1“, antwortete es „%2“</translation>
    </message>
    <message>
        <source>The core that %1 runs lets no program read the game&apos;s memory: %2. %3</source>
        <translation>Der Kern, den %1 ausführt, lässt kein Programm den Speicher des Spiels lesen: %2. %3</translation>
    </message>
    <message>
        <source>RetroArch now runs “%1” (CRC-32 %2), not the game whose values were shown (CRC-32 %3). Nothing was written.</source>
        <translation>RetroArch führt jetzt „%1“ aus (CRC-32 %2), nicht das Spiel, dessen Werte gezeigt wurden (CRC-32 %3). Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>RetroArchReply</name>
    <message>
        <source>not a reply to GET_STATUS</source>
        <translation>es ist keine Antwort auf GET_STATUS</translation>
    </message>
    <message>
        <source>no system, content and CRC-32 in the status</source>
        <translation>der Status nennt kein System, keinen Inhalt und keine CRC-32</translation>
    </message>
    <message>
        <source>it is no reply to %1</source>
        <translation>es ist keine Antwort auf %1</translation>
    </message>
    <message>
        <source>it answers for another address</source>
        <translation>sie antwortet für eine andere Adresse</translation>
    </message>
    <message>
        <source>its bytes are not pairs of hex digits</source>
        <translation>ihre Bytes sind keine Paare von Hexadezimalziffern</translation>
    </message>
    <message>
        <source>it carries %1 of the %2 bytes asked</source>
        <translation>sie enthält %1 der %2 erfragten Bytes</translation>
    </message>
    <message>
        <source>it carries %1 bytes where %2 were asked</source>
        <translation>sie enthält %1 Bytes, wo %2 erfragt waren</translation>
    </message>
    <message>
        <source>byte %1 is not two hex digits</source>
        <translation>Byte %1 sind keine zwei Hexadezimalziffern</translation>
    </message>
    <message>
        <source>it is no reply to this write</source>
        <translation>sie ist keine Antwort auf diesen Schreibbefehl</translation>
    </message>
    <message>
        <source>it names no count of bytes written</source>
        <translation>sie nennt keine Zahl geschriebener Bytes</translation>
    </message>
    <message>
        <source>its CRC-32 is not eight hex digits</source>
        <translation>seine CRC-32 besteht nicht aus acht Hexadezimalziffern</translation>
    </message>
</context>
<context>
    <name>StateFile</name>
    <message>
        <source>%1 is in the way</source>
        <translation>%1 ist im Weg</translation>
    </message>
    <message>
        <source>No backup could be made beside %1 (%2). Save without a backup?</source>
        <translation>Neben %1 konnte keine Sicherung angelegt werden (%2). Ohne Sicherung speichern?</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is %2, not a saved state.</source>
        <translation>%1 ist %2, kein Spielstand.</translation>
    </message>
    <message>
        <source>%1 is too large to be a saved state: it holds %2 bytes (%3), and a saved state has at most %4 bytes (%5).</source>
        <translation>%1 ist zu groß für einen Spielstand: die Datei enthält %2 Bytes (%3), und ein Spielstand hat höchstens %4 Bytes (%5).</translation>
    </message>
    <message>
        <source>%1 no longer exists, so it was not saved. Open the saved state again to go on.</source>
        <translation>%1 gibt es nicht mehr, darum wurde nicht gespeichert. Öffnen Sie den Spielstand erneut, um weiterzumachen.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 cannot be opened for writing: %2. It is read-only, or you have no permission to change it.</source>
        <translation>%1 kann nicht zum Schreiben geöffnet werden: %2. Die Datei ist schreibgeschützt, oder Sie dürfen sie nicht ändern.</translation>
    </message>
    <message>
        <source>Could not open %1: %2.</source>
        <translation>%1 konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Could not read %1: %2.</source>
        <translation>%1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 is too short to be a saved state: it holds %2 bytes, and at least %3 are needed.</source>
        <translation>%1 ist zu kurz für einen Spielstand: die Datei enthält %2 Bytes, und mindestens %3 werden gebraucht.</translation>
    </message>
    <message>
        <source>%1 is a file these editors keep beside %2 while they save it, not a saved state. Nothing was written.</source>
        <translation>%1 ist eine Datei, die diese Editoren beim Speichern neben %2 anlegen, kein Spielstand. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Could not save %1: %2. The file was left as it was.</source>
        <translation>%1 konnte nicht gespeichert werden: %2. Die Datei blieb, wie sie war.</translation>
    </message>
    <message>
        <source>its permissions could not be read</source>
        <translation>ihre Zugriffsrechte konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>another of these editors</source>
        <translation>ein anderer dieser Editoren</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (Prozess %2)</translation>
    </message>
    <message>
        <source>%1 is being saved by %2 just now. Nothing was saved; try again in a moment.</source>
        <translation>%1 wird gerade von %2 gespeichert. Es wurde nichts gespeichert; versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Nothing was saved. %1</source>
        <translation>Es wurde nichts gespeichert. %1</translation>
    </message>
    <message>
        <source>“%1”</source>
        <comment>a file&apos;s path in quotation marks</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 is held open by another program (%2). Close it there, or save the state again from that program, then try again.</source>
        <translation>%1 ist in einem anderen Programm geöffnet (%2). Schließen Sie es dort oder speichern Sie den Spielstand in jenem Programm noch einmal, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>another program holds it open (%1); close it there, then save again</source>
        <translation>ein anderes Programm hält es geöffnet (%1); schließen Sie es dort und speichern Sie dann erneut</translation>
    </message>
</context>
<context>
    <name>StateFormat</name>
    <message>
        <source>it ends inside its header</source>
        <translation>endet im Kopf</translation>
    </message>
    <message>
        <source>its header gives %1 and %2 bytes of data, but it holds %3</source>
        <translation>Kopf nennt %1 und %2 Bytes Daten, enthalten sind aber %3</translation>
    </message>
    <message>
        <source>a bsnes state of version %1, which this editor does not know (it knows versions %2)</source>
        <translation>ein bsnes-Spielstand der Version %1, die dieser Editor nicht kennt (er kennt die Versionen %2)</translation>
    </message>
    <message>
        <source>a bsnes state of %1 bytes, which no cartridge&apos;s battery RAM explains: a cartridge with a coprocessor or another controller than a game pad, which this editor does not know</source>
        <translation>ein bsnes-Spielstand von %1 Bytes, den kein Batterie-RAM eines Moduls erklärt: ein Modul mit Koprozessor oder einem anderen Controller als einem Gamepad, das dieser Editor nicht kennt</translation>
    </message>
    <message>
        <source>%1, which this editor cannot edit: of the bsnes family it edits the states of bsnes (versions %2) and bsnes-hd</source>
        <translation>%1, den dieser Editor nicht bearbeiten kann: aus der bsnes-Familie bearbeitet er die Spielstände von bsnes (Versionen %2) und bsnes-hd</translation>
    </message>
    <message>
        <source>a damaged bsnes state (it ends inside its header)</source>
        <translation>ein beschädigter bsnes-Spielstand (er endet in seinem Kopf)</translation>
    </message>
    <message>
        <source>a damaged bsnes state (its header gives %1 bytes, but it holds %2)</source>
        <translation>ein beschädigter bsnes-Spielstand (sein Kopf nennt %1 Bytes, er enthält aber %2)</translation>
    </message>
    <message>
        <source>a damaged bsnes state (its PPU flag is %1, not 0 or 1)</source>
        <translation>ein beschädigter bsnes-Spielstand (sein PPU-Kennzeichen ist %1, nicht 0 oder 1)</translation>
    </message>
    <message>
        <source>a %1 state saved with the accurate PPU, whose layout this editor does not know</source>
        <translation>ein %1-Spielstand, mit der genauen PPU gespeichert, dessen Aufbau dieser Editor nicht kennt</translation>
    </message>
    <message>
        <source>a bsnes state of version %1 whose profile is not one this editor knows (it knows %2)</source>
        <translation>ein bsnes-Spielstand der Version %1, dessen Profil dieser Editor nicht kennt (er kennt %2)</translation>
    </message>
    <message>
        <source>a higan saved state (serializer version %1)</source>
        <translation>ein higan-Spielstand (Serializer-Version %1)</translation>
    </message>
    <message>
        <source>a saved state of the bsnes family whose header names no version</source>
        <translation>ein Spielstand der bsnes-Familie, dessen Kopf keine Version nennt</translation>
    </message>
    <message>
        <source>zlib could not start</source>
        <translation>zlib konnte nicht starten</translation>
    </message>
    <message>
        <source>it ends before its compressed data does</source>
        <translation>endet vor den komprimierten Daten</translation>
    </message>
    <message>
        <source>its compressed data is damaged</source>
        <translation>komprimierte Daten beschädigt</translation>
    </message>
    <message>
        <source>it holds more bytes after its compressed data</source>
        <translation>weitere Bytes nach den komprimierten Daten</translation>
    </message>
    <message>
        <source>its header cannot be read</source>
        <translation>Kopf nicht lesbar</translation>
    </message>
    <message>
        <source>its header gives a chunk size of 0</source>
        <translation>Kopf nennt eine Blockgröße von 0</translation>
    </message>
    <message>
        <source>its header gives a total size of 0</source>
        <translation>Kopf nennt eine Gesamtgröße von 0</translation>
    </message>
    <message>
        <source>it ends after %1 of the %2 bytes its header announces</source>
        <translation>endet nach %1 der %2 Bytes, die der Kopf ankündigt</translation>
    </message>
    <message>
        <source>chunk %1 runs past the end of the file</source>
        <translation>Block %1 reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>chunk %1 unpacks to more than its header allows</source>
        <translation>Block %1 entpackt zu mehr, als sein Kopf erlaubt</translation>
    </message>
    <message>
        <source>chunk %1 is damaged (%2)</source>
        <translation>Block %1 ist beschädigt (%2)</translation>
    </message>
    <message>
        <source>chunk %1 holds bytes after its data</source>
        <translation>Block %1 enthält Bytes nach seinen Daten</translation>
    </message>
    <message>
        <source>chunk %1 holds nothing</source>
        <translation>Block %1 enthält nichts</translation>
    </message>
    <message>
        <source>it holds more chunks than the %1 bytes its header announces</source>
        <translation>mehr Blöcke als die %1 Bytes, die der Kopf ankündigt</translation>
    </message>
    <message>
        <source>its compressed data runs past the end of the file</source>
        <translation>komprimierte Daten reichen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>it unpacks to more than the %1 bytes it states</source>
        <translation>entpackt zu mehr als den angegebenen %1 Bytes</translation>
    </message>
    <message>
        <source>its compressed data is damaged (%1)</source>
        <translation>komprimierte Daten beschädigt (%1)</translation>
    </message>
    <message>
        <source>it unpacks to %1 bytes, not the %2 it states</source>
        <translation>entpackt zu %1 Bytes, nicht zu den angegebenen %2</translation>
    </message>
    <message>
        <source>a damaged Mednafen saved state (%1)</source>
        <translation>ein beschädigter Mednafen-Spielstand (%1)</translation>
    </message>
    <message>
        <source>a Mednafen saved state whose work RAM holds %1 bytes instead of %2</source>
        <translation>ein Mednafen-Spielstand, dessen Arbeitsspeicher %1 Bytes statt %2 enthält</translation>
    </message>
    <message>
        <source>a Mednafen saved state of the snes module whose bsnes data is not the version 4 this editor knows</source>
        <translation>ein Mednafen-Spielstand des snes-Moduls, dessen bsnes-Daten nicht die Version 4 haben, die dieser Editor kennt</translation>
    </message>
    <message>
        <source>a Mednafen saved state of a big-endian machine, which this editor does not know</source>
        <translation>ein Mednafen-Spielstand einer Big-Endian-Maschine, den dieser Editor nicht kennt</translation>
    </message>
    <message>
        <source>its header gives %1 bytes, but it holds %2</source>
        <translation>Kopf nennt %1 Bytes, enthalten sind aber %2</translation>
    </message>
    <message>
        <source>its preview runs past its end</source>
        <translation>Vorschau reicht über das Ende hinaus</translation>
    </message>
    <message>
        <source>it ends inside a section&apos;s header</source>
        <translation>endet im Kopf eines Abschnitts</translation>
    </message>
    <message>
        <source>its section %1 runs past the end of the data</source>
        <translation>Abschnitt %1 reicht über das Ende der Daten hinaus</translation>
    </message>
    <message>
        <source>a record of its section %1 runs past the section&apos;s end</source>
        <translation>ein Eintrag des Abschnitts %1 reicht über dessen Ende hinaus</translation>
    </message>
    <message>
        <source>its record %1 runs past the end of its section %2</source>
        <translation>Eintrag %1 reicht über das Ende des Abschnitts %2 hinaus</translation>
    </message>
    <message>
        <source>a Mednafen saved state with two work RAM records</source>
        <translation>ein Mednafen-Spielstand mit zwei Einträgen für den Arbeitsspeicher</translation>
    </message>
    <message>
        <source>a Mednafen saved state without work RAM (no record WRAM in a section SNES, nor OmniCat in DATA): of another console, or of a module this editor does not know</source>
        <translation>ein Mednafen-Spielstand ohne Arbeitsspeicher (kein Eintrag WRAM in einem Abschnitt SNES, auch kein OmniCat in DATA): von einer anderen Konsole oder einem Modul, das dieser Editor nicht kennt</translation>
    </message>
    <message>
        <source>a Supafaust saved state whose first sections are not the ones this editor knows (the input ports&apos; four bytes, then SNES with its work RAM)</source>
        <translation>ein Supafaust-Spielstand, dessen erste Abschnitte nicht die sind, die dieser Editor kennt (die vier Bytes der Eingabeanschlüsse, dann SNES mit seinem Arbeitsspeicher)</translation>
    </message>
    <message>
        <source>a damaged Mesen-S saved state (%1)</source>
        <translation>ein beschädigter Mesen-S-Spielstand (%1)</translation>
    </message>
    <message>
        <source>a Mesen-S saved state of format version %1, which this editor does not know (it knows %2)</source>
        <translation>ein Mesen-S-Spielstand im Format %1, das dieser Editor nicht kennt (er kennt %2)</translation>
    </message>
    <message>
        <source>a Mesen-S saved state of a Game Boy game, not of the Super Nintendo</source>
        <translation>ein Mesen-S-Spielstand eines Game-Boy-Spiels, nicht des Super Nintendo</translation>
    </message>
    <message>
        <source>its game&apos;s name runs past its end</source>
        <translation>Name des Spiels reicht über das Ende hinaus</translation>
    </message>
    <message>
        <source>its CPU block runs past its end</source>
        <translation>CPU-Block reicht über das Ende hinaus</translation>
    </message>
    <message>
        <source>its memory block runs past its end</source>
        <translation>Speicherblock reicht über das Ende hinaus</translation>
    </message>
    <message>
        <source>its memory block ends inside its first field</source>
        <translation>Speicherblock endet im ersten Feld</translation>
    </message>
    <message>
        <source>a Mesen-S saved state whose memory block holds no work RAM where format %1 keeps it</source>
        <translation>ein Mesen-S-Spielstand, dessen Speicherblock keinen Arbeitsspeicher dort enthält, wo Format %1 ihn ablegt</translation>
    </message>
    <message>
        <source>Game Boy</source>
        <translation>Game Boy</translation>
    </message>
    <message>
        <source>PC Engine</source>
        <translation>PC Engine</translation>
    </message>
    <message>
        <source>Master System</source>
        <translation>Master System</translation>
    </message>
    <message>
        <source>Game Boy Advance</source>
        <translation>Game Boy Advance</translation>
    </message>
    <message>
        <source>console type %1</source>
        <translation>Konsolentyp %1</translation>
    </message>
    <message>
        <source>a damaged Mesen saved state (%1)</source>
        <translation>ein beschädigter Mesen-Spielstand (%1)</translation>
    </message>
    <message>
        <source>a Mesen saved state of format version %1, which this editor does not know (it knows %2 and %3)</source>
        <translation>ein Mesen-Spielstand im Format %1, das dieser Editor nicht kennt (er kennt %2 und %3)</translation>
    </message>
    <message>
        <source>a Mesen saved state of another console: %1, not the Super Nintendo</source>
        <translation>ein Mesen-Spielstand einer anderen Konsole: %1, nicht des Super Nintendo</translation>
    </message>
    <message>
        <source>it ends inside its preview picture</source>
        <translation>endet im Vorschaubild</translation>
    </message>
    <message>
        <source>its preview picture runs past the end of the file</source>
        <translation>Vorschaubild reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>the name of its game runs past the end of the file</source>
        <translation>Name des Spiels reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>it ends before its data</source>
        <translation>endet vor den Daten</translation>
    </message>
    <message>
        <source>its data is marked %1, neither packed nor plain</source>
        <translation>Daten mit %1 gekennzeichnet, weder gepackt noch ungepackt</translation>
    </message>
    <message>
        <source>it ends inside the sizes of its data</source>
        <translation>endet in den Größenangaben der Daten</translation>
    </message>
    <message>
        <source>its data&apos;s sizes do not add up: %1 packed bytes stated, %2 in the file</source>
        <translation>Größen der Daten gehen nicht auf: %1 gepackte Bytes angegeben, %2 in der Datei</translation>
    </message>
    <message>
        <source>a damaged Mesen saved state (the name of record %1 is not text)</source>
        <translation>ein beschädigter Mesen-Spielstand (der Name von Eintrag %1 ist kein Text)</translation>
    </message>
    <message>
        <source>a damaged Mesen saved state (record %1 has no proper header)</source>
        <translation>ein beschädigter Mesen-Spielstand (Eintrag %1 hat keinen richtigen Kopf)</translation>
    </message>
    <message>
        <source>a damaged Mesen saved state (its record %1 runs past the end of the data)</source>
        <translation>ein beschädigter Mesen-Spielstand (sein Eintrag %1 reicht über das Ende der Daten hinaus)</translation>
    </message>
    <message>
        <source>a damaged Mesen saved state (it holds two records %1)</source>
        <translation>ein beschädigter Mesen-Spielstand (er enthält zwei Einträge %1)</translation>
    </message>
    <message>
        <source>a Mesen saved state whose work RAM holds %1 bytes instead of %2</source>
        <translation>ein Mesen-Spielstand, dessen Arbeitsspeicher %1 Bytes statt %2 enthält</translation>
    </message>
    <message>
        <source>a Mesen saved state without work RAM (it has no record %1)</source>
        <translation>ein Mesen-Spielstand ohne Arbeitsspeicher (er hat keinen Eintrag %1)</translation>
    </message>
    <message>
        <source>its run-length data ends inside its length</source>
        <translation>Lauflängendaten enden in der Längenangabe</translation>
    </message>
    <message>
        <source>its run-length data ends before its %1 bytes</source>
        <translation>Lauflängendaten enden vor ihren %1 Bytes</translation>
    </message>
    <message>
        <source>its run-length data ends inside a literal</source>
        <translation>Lauflängendaten enden in einem Literal</translation>
    </message>
    <message>
        <source>a literal of its run-length data goes past its length</source>
        <translation>ein Literal der Lauflängendaten geht über deren Länge hinaus</translation>
    </message>
    <message>
        <source>its run-length data ends inside a run</source>
        <translation>Lauflängendaten enden in einem Lauf</translation>
    </message>
    <message>
        <source>a run of its run-length data goes past its length</source>
        <translation>ein Lauf der Lauflängendaten geht über deren Länge hinaus</translation>
    </message>
    <message>
        <source>it holds bytes after its run-length data</source>
        <translation>Bytes nach den Lauflängendaten</translation>
    </message>
    <message>
        <source>a state of %1 bytes, the length of no snes9x2005 build this editor knows</source>
        <translation>ein Spielstand von %1 Bytes, der Länge keiner snes9x2005-Fassung, die dieser Editor kennt</translation>
    </message>
    <message>
        <source>a state of %1 bytes, the length of a %2 state, whose CPU data is not what that core writes</source>
        <translation>ein Spielstand von %1 Bytes, der Länge eines %2-Spielstands, dessen CPU-Daten nicht das sind, was dieser Core schreibt</translation>
    </message>
    <message>
        <source>a damaged Snes9x saved state (its header is not one)</source>
        <translation>ein beschädigter Snes9x-Spielstand (sein Kopf ist keiner)</translation>
    </message>
    <message>
        <source>a Snes9x saved state without work RAM (it has no RAM block)</source>
        <translation>ein Snes9x-Spielstand ohne Arbeitsspeicher (er hat keinen RAM-Block)</translation>
    </message>
    <message>
        <source>a damaged Snes9x saved state (it ends inside the header of block %1)</source>
        <translation>ein beschädigter Snes9x-Spielstand (er endet im Kopf von Block %1)</translation>
    </message>
    <message>
        <source>a damaged Snes9x saved state (block %1 has no proper header)</source>
        <translation>ein beschädigter Snes9x-Spielstand (Block %1 hat keinen richtigen Kopf)</translation>
    </message>
    <message>
        <source>a Snes9x saved state whose work RAM holds %1 bytes instead of %2</source>
        <translation>ein Snes9x-Spielstand, dessen Arbeitsspeicher %1 Bytes statt %2 enthält</translation>
    </message>
    <message>
        <source>a damaged Snes9x saved state (its block %1 runs past the end of the data)</source>
        <translation>ein beschädigter Snes9x-Spielstand (sein Block %1 reicht über das Ende der Daten hinaus)</translation>
    </message>
    <message>
        <source>a damaged RetroArch saved state (its header is cut short)</source>
        <translation>ein beschädigter RetroArch-Spielstand (sein Kopf ist abgeschnitten)</translation>
    </message>
    <message>
        <source>a RetroArch saved state of container version %1, which the editors do not know</source>
        <translation>ein RetroArch-Spielstand der Container-Version %1, die die Editoren nicht kennen</translation>
    </message>
    <message>
        <source>a damaged RetroArch saved state (it ends inside a block header)</source>
        <translation>ein beschädigter RetroArch-Spielstand (er endet im Kopf eines Blocks)</translation>
    </message>
    <message>
        <source>a damaged RetroArch saved state (its block “%1” runs past the end of the file)</source>
        <translation>ein beschädigter RetroArch-Spielstand (sein Block „%1“ reicht über das Dateiende hinaus)</translation>
    </message>
    <message>
        <source>a damaged RetroArch saved state (it holds two blocks of core data)</source>
        <translation>ein beschädigter RetroArch-Spielstand (er enthält zwei Blöcke mit Core-Daten)</translation>
    </message>
    <message>
        <source>a RetroArch saved state without core data (it has no MEM block)</source>
        <translation>ein RetroArch-Spielstand ohne Core-Daten (er hat keinen MEM-Block)</translation>
    </message>
    <message>
        <source> Nothing was written.</source>
        <translation> Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>is %1.</source>
        <translation>ist %1.</translation>
    </message>
    <message>
        <source>would unpack to more than %1 bytes (%2), more than any saved state holds.</source>
        <translation>würde zu mehr als %1 Bytes (%2) entpacken, mehr als ein Spielstand enthält.</translation>
    </message>
    <message>
        <source>a damaged %1: %2</source>
        <translation>beschädigt (%1): %2</translation>
    </message>
    <message>
        <source>a RetroArch saved state of another emulator core (its core data is the state of no core this editor knows)</source>
        <translation>ein RetroArch-Spielstand eines anderen Emulator-Cores (seine Core-Daten sind der Spielstand keines Cores, den dieser Editor kennt)</translation>
    </message>
    <message>
        <source>Mesen saved state</source>
        <translation>Mesen-Spielstand</translation>
    </message>
    <message>
        <source>bsnes saved state</source>
        <translation>bsnes-Spielstand</translation>
    </message>
    <message>
        <source>a damaged bsnes saved state (it holds no serializer)</source>
        <translation>ein beschädigter bsnes-Spielstand (er enthält keinen Serializer)</translation>
    </message>
    <message>
        <source>a ZIP archive that holds no bsnes saved state (no entry ends in “.bst”)</source>
        <translation>ein ZIP-Archiv, das keinen bsnes-Spielstand enthält (kein Eintrag endet auf „.bst“)</translation>
    </message>
    <message>
        <source>a bsnes archive of %1 saved states (newest first: %2); name one after the file&apos;s name and a colon, as in “FILE.bsz:%3”</source>
        <translation>ein bsnes-Archiv mit %1 Spielständen (der neueste zuerst: %2); nennen Sie einen nach dem Dateinamen und einem Doppelpunkt, wie in „FILE.bsz:%3“</translation>
    </message>
    <message>
        <source>a bsnes archive that holds no saved state “%1” (it holds %2)</source>
        <translation>ein bsnes-Archiv, das keinen Spielstand „%1“ enthält (es enthält %2)</translation>
    </message>
    <message>
        <source>a damaged ZIP archive (the entry “%1” does not match its checksum)</source>
        <translation>ein beschädigtes ZIP-Archiv (der Eintrag „%1“ passt nicht zu seiner Prüfsumme)</translation>
    </message>
    <message>
        <source>a bsnes archive whose entry “%1” is no bsnes saved state</source>
        <translation>ein bsnes-Archiv, dessen Eintrag „%1“ kein bsnes-Spielstand ist</translation>
    </message>
    <message>
        <source>a RetroArch saved state</source>
        <translation>ein RetroArch-Spielstand</translation>
    </message>
    <message>
        <source>a RetroArch saved state of a Mednafen core</source>
        <translation>ein RetroArch-Spielstand eines Mednafen-Cores</translation>
    </message>
    <message>
        <source>a RetroArch saved state of the %1 core</source>
        <translation>ein RetroArch-Spielstand des Cores %1</translation>
    </message>
    <message>
        <source>a Snes9x saved state</source>
        <translation>ein Snes9x-Spielstand</translation>
    </message>
    <message>
        <source>a bsnes saved state</source>
        <translation>ein bsnes-Spielstand</translation>
    </message>
    <message>
        <source>a Mesen saved state</source>
        <translation>ein Mesen-Spielstand</translation>
    </message>
    <message>
        <source>a Mednafen saved state</source>
        <translation>ein Mednafen-Spielstand</translation>
    </message>
    <message>
        <source>a %1 core&apos;s saved state</source>
        <translation>ein Spielstand des Cores %1</translation>
    </message>
    <message>
        <source> “%1” in a ZIP archive</source>
        <translation> „%1“ in einem ZIP-Archiv</translation>
    </message>
    <message>
        <source> in gzip</source>
        <translation> in gzip</translation>
    </message>
    <message>
        <source> in RZIP version %1</source>
        <translation> in RZIP-Version %1</translation>
    </message>
    <message>
        <source>no ZIP archive, so it holds no saved state “%1”</source>
        <translation>kein ZIP-Archiv, enthält also keinen Spielstand „%1“</translation>
    </message>
    <message>
        <source>a RetroArch compressed state of version %1, which the editors do not know</source>
        <translation>ein komprimierter RetroArch-Spielstand der Version %1, die die Editoren nicht kennen</translation>
    </message>
    <message>
        <source>RetroArch compressed state</source>
        <translation>komprimierter RetroArch-Spielstand</translation>
    </message>
    <message>
        <source>a RetroArch compressed file that holds no saved state of a core this editor knows</source>
        <translation>eine komprimierte RetroArch-Datei, die keinen Spielstand eines Cores enthält, den dieser Editor kennt</translation>
    </message>
    <message>
        <source>gzip file</source>
        <translation>gzip-Datei</translation>
    </message>
    <message>
        <source>looks like a Zstandard archive, not a saved state.</source>
        <translation>sieht aus wie ein Zstandard-Archiv, nicht wie ein Spielstand.</translation>
    </message>
    <message>
        <source>is the lock file of a save of these editors, not a saved state. Nothing was written.</source>
        <translation>ist die Sperrdatei eines Speicherns dieser Editoren, kein Spielstand. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>a change outside the work RAM cannot be saved in %1</source>
        <translation>eine Änderung außerhalb des Arbeitsspeichers lässt sich in %1 nicht speichern</translation>
    </message>
    <message>
        <source>its data could not be compressed again as %1</source>
        <translation>Daten konnten nicht wieder als %1 komprimiert werden</translation>
    </message>
    <message>
        <source>a damaged ZIP archive (%1)</source>
        <translation>ein beschädigtes ZIP-Archiv (%1)</translation>
    </message>
    <message>
        <source>a ZIP archive with %1, which the bsnes program does not write and this editor cannot edit</source>
        <translation>ein ZIP-Archiv mit %1, das das bsnes-Programm nicht schreibt und dieser Editor nicht bearbeiten kann</translation>
    </message>
    <message>
        <source>compressed (method %1)</source>
        <translation>komprimiert (Methode %1)</translation>
    </message>
    <message>
        <source>its central directory ends inside a record</source>
        <translation>zentrales Verzeichnis endet in einem Eintrag</translation>
    </message>
    <message>
        <source>a ZIP64 archive, which this editor cannot edit</source>
        <translation>ein ZIP64-Archiv, das dieser Editor nicht bearbeiten kann</translation>
    </message>
    <message>
        <source>an encrypted entry %1</source>
        <translation>einem verschlüsselten Eintrag %1</translation>
    </message>
    <message>
        <source>a %1 entry %2</source>
        <translation>einem Eintrag %2 (%1)</translation>
    </message>
    <message>
        <source>an entry %1 whose sizes follow its data</source>
        <translation>einem Eintrag %1, dessen Größen nach seinen Daten stehen</translation>
    </message>
    <message>
        <source>the stored entry %1 gives two sizes</source>
        <translation>der gespeicherte Eintrag %1 nennt zwei Größen</translation>
    </message>
    <message>
        <source>the entry %1 has no local header where its directory says</source>
        <translation>der Eintrag %1 hat keinen lokalen Kopf, wo sein Verzeichnis ihn nennt</translation>
    </message>
    <message>
        <source>the entry %1 runs into its central directory</source>
        <translation>der Eintrag %1 reicht in sein zentrales Verzeichnis</translation>
    </message>
    <message>
        <source>the local header of the entry %1 does not agree with its directory</source>
        <translation>der lokale Kopf des Eintrags %1 stimmt nicht mit seinem Verzeichnis überein</translation>
    </message>
    <message>
        <source>the end of its central directory is missing</source>
        <translation>Ende des zentralen Verzeichnisses fehlt</translation>
    </message>
    <message>
        <source>parts on several disks</source>
        <translation>Teilen auf mehreren Datenträgern</translation>
    </message>
    <message>
        <source>its central directory is not where its end record says</source>
        <translation>zentrales Verzeichnis steht nicht dort, wo der Endeintrag es angibt</translation>
    </message>
    <message>
        <source>its central directory holds more than its %1 records</source>
        <translation>zentrales Verzeichnis enthält mehr als seine %1 Einträge</translation>
    </message>
    <message>
        <source>two of its entries overlap</source>
        <translation>zwei Einträge überlappen sich</translation>
    </message>
    <message>
        <source>it holds two entries “%1”</source>
        <translation>zwei Einträge „%1“</translation>
    </message>
    <message>
        <source>deflated</source>
        <comment>an entry of a ZIP archive</comment>
        <translation>mit Deflate komprimiert</translation>
    </message>
    <message>
        <source> (profile %1)</source>
        <translation> (Profil %1)</translation>
    </message>
    <message>
        <source>%1, bsnes serializer version %2%3, %4 KiB of battery RAM</source>
        <translation>%1, bsnes-Serializer-Version %2%3, %4 KiB Batterie-RAM</translation>
    </message>
    <message>
        <source>%1, format %2, its body %3</source>
        <translation>%1, Format %2, sein Inhalt %3</translation>
    </message>
    <message>
        <source>packed</source>
        <comment>a Mesen state&apos;s body</comment>
        <translation>gepackt</translation>
    </message>
    <message>
        <source>plain</source>
        <comment>a Mesen state&apos;s body</comment>
        <translation>ungepackt</translation>
    </message>
    <message>
        <source>%1, Snes9x stream version %2</source>
        <translation>%1, Snes9x-Stream-Version %2</translation>
    </message>
    <message>
        <source>%1 and RetroArch&apos;s %2 cores</source>
        <translation>%1 und den Cores %2 von RetroArch</translation>
    </message>
    <message>
        <source>%1, which this editor cannot edit: it edits the saved states of %2</source>
        <translation>%1, den dieser Editor nicht bearbeiten kann: er bearbeitet die Spielstände von %2</translation>
    </message>
    <message>
        <source>a ZSNES saved state (%1)</source>
        <translation>ein ZSNES-Spielstand (%1)</translation>
    </message>
    <message>
        <source>no saved state the editors know by its content: edited in place as a ZSNES state</source>
        <translation>kein Spielstand, den die Editoren an seinem Inhalt erkennen: wird an Ort und Stelle als ZSNES-Spielstand bearbeitet</translation>
    </message>
    <message>
        <source>a gzip file that holds no %1 saved state</source>
        <translation>eine gzip-Datei, die keinen Spielstand von %1 enthält</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <comment>names of emulators</comment>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>a damaged ares saved state (it ends inside its header)</source>
        <translation>ein beschädigter ares-Spielstand (er endet in seinem Kopf)</translation>
    </message>
    <message>
        <source>a damaged ares saved state (its PPU flag is %1, not 0 or 1)</source>
        <translation>ein beschädigter ares-Spielstand (sein PPU-Schalter ist %1, nicht 0 oder 1)</translation>
    </message>
    <message>
        <source>an ares saved state cut short: it holds %1 bytes, and ares writes at least %2 for version %3</source>
        <translation>ein gekürzter ares-Spielstand: er enthält %1 Bytes, und ares schreibt für Version %3 mindestens %2</translation>
    </message>
    <message>
        <source>an ares saved state</source>
        <translation>ein ares-Spielstand</translation>
    </message>
    <message>
        <source>a BizHawk saved state, an archive of the emulator&apos;s whole memory in which the work RAM lies at no fixed place, so these editors cannot edit it safely. To edit the party, play to the same point in an emulator whose states they read (%1) and save a state there</source>
        <translation>ein BizHawk-Spielstand, ein Archiv des ganzen Speichers des Emulators, in dem der Arbeitsspeicher an keiner festen Stelle liegt; diese Editoren können ihn daher nicht sicher bearbeiten. Um die Gruppe zu bearbeiten, spielen Sie in einem Emulator, dessen Spielstände sie lesen (%1), bis zur selben Stelle und speichern dort einen Spielstand</translation>
    </message>
    <message>
        <source>an ares saved state of serializer version %1, which this editor does not know: it edits the states of ares 126 and of ares 132 to 148</source>
        <translation>ein ares-Spielstand der Serializer-Version %1, die dieser Editor nicht kennt: er bearbeitet die Spielstände von ares 126 und von ares 132 bis 148</translation>
    </message>
    <message>
        <source>an ares saved state of serializer %1 saved with the accurate PPU, whose layout this editor does not know. In ares, turn off Settings → Video → Pixel Accuracy, load the state, save it again and open that</source>
        <translation>ein ares-Spielstand des Serializers %1, mit der genauen PPU gespeichert, dessen Aufbau dieser Editor nicht kennt. Schalten Sie in ares Settings → Video → Pixel Accuracy aus, laden Sie den Spielstand, speichern Sie ihn erneut und öffnen Sie diesen</translation>
    </message>
    <message>
        <source>an ares saved state of %1 bytes, which no cartridge&apos;s battery RAM explains for serializer %2: a cartridge with a coprocessor, which this editor does not know, or a damaged state</source>
        <translation>ein ares-Spielstand von %1 Bytes, den beim Serializer %2 kein Batterie-RAM eines Moduls erklärt: ein Modul mit Koprozessor, das dieser Editor nicht kennt, oder ein beschädigter Spielstand</translation>
    </message>
    <message>
        <source>%1, serializer %2 (%3), %4 KiB battery RAM</source>
        <translation>%1, Serializer %2 (%3), %4 KiB Batterie-RAM</translation>
    </message>
    <message>
        <source>%1, accurate PPU</source>
        <translation>%1, genaue PPU</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the end of a list, such as a, b and c</comment>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>StateSource</name>
    <message>
        <source>Choose a saved state</source>
        <translation>Einen Spielstand wählen</translation>
    </message>
    <message>
        <source>%1 holds %2 saved states of bsnes, the newest first. Which one do you want to open?</source>
        <translation>%1 enthält %2 Spielstände von bsnes, der neueste zuerst. Welchen möchten Sie öffnen?</translation>
    </message>
</context>
<context>
    <name>UnsavedEdits</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Save the changes to “%1” before closing?</source>
        <translation>Die Änderungen an „%1“ vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Save the changes to “%1” before opening another saved state?</source>
        <translation>Die Änderungen an „%1“ speichern, bevor ein anderer Spielstand geöffnet wird?</translation>
    </message>
    <message>
        <source>Save the changes to “%1” before reading it again?</source>
        <translation>Die Änderungen an „%1“ speichern, bevor es neu gelesen wird?</translation>
    </message>
    <message>
        <source>on</source>
        <comment>a check box</comment>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <comment>a check box</comment>
        <translation>aus</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <comment>a changed field: its name, the value it had, the value it has</comment>
        <translation>%1: %2 → %3</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Drop these changes and read “%1” again?</source>
        <translation>Diese Änderungen verwerfen und „%1“ neu lesen?</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>Usb2SnesChannel</name>
    <message>
        <source>no answer within %1 s</source>
        <translation>keine Antwort binnen %1 s</translation>
    </message>
    <message>
        <source>No usb2snes bridge answers at %1 (%2). Is QUsb2Snes or SNI running there? Start it, and check the port it listens on: 23074 unless its settings name another.</source>
        <translation>Auf %1 antwortet keine usb2snes-Brücke (%2). Läuft dort QUsb2Snes oder SNI? Starten Sie es und prüfen Sie den Port, auf dem es lauscht: 23074, wenn seine Einstellungen keinen anderen nennen.</translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 did not answer “%2” within %3 s. Is the game still running behind it? Nothing was written; try again.</source>
        <translation>Die usb2snes-Brücke auf %1 hat auf „%2“ nicht binnen %3 s geantwortet. Läuft das Spiel dahinter noch? Nichts wurde geschrieben; versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 closed the connection when asked “%2”, saying “%3”. Nothing was written; check that the game still runs behind it and try again.</source>
        <translation>Die usb2snes-Brücke auf %1 hat die Verbindung auf „%2“ hin beendet, mit den Worten „%3“. Nichts wurde geschrieben; prüfen Sie, ob das Spiel dahinter noch läuft, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 gave a reply that cannot be trusted: asked “%2”, %3. Nothing was written; try again.</source>
        <translation>Die usb2snes-Brücke auf %1 gab eine Antwort, der nicht zu trauen ist: gefragt „%2“: %3. Nichts wurde geschrieben; versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>it answered “%1”, and %2</source>
        <translation>sie antwortete „%1“, und %2</translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 lists no device: no game is running behind the bridge. Start Tarnveil in RetroArch (with its network commands on), in an emulator with network access, or on the console with its FXPak Pro, then try again.</source>
        <translation>Die usb2snes-Brücke auf %1 nennt kein Gerät: Hinter der Brücke läuft kein Spiel. Starten Sie Tarnveil in RetroArch (mit eingeschalteten Netzwerkbefehlen), in einem Emulator mit Netzwerkzugang oder auf der Konsole mit ihrem FXPak Pro, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 lists no device “%2”; it lists %3. Name one of them in the address.</source>
        <translation>Die usb2snes-Brücke auf %1 nennt kein Gerät „%2“; sie nennt %3. Geben Sie eines davon in der Adresse an.</translation>
    </message>
    <message numerus="yes">
        <source>The usb2snes bridge at %1 lists %n devices: %2. Name the one that runs the game in the address, such as %3.</source>
        <translation>
            <numerusform>Die usb2snes-Brücke auf %1 nennt %n Gerät: %2. Geben Sie das, auf dem das Spiel läuft, in der Adresse an, etwa %3.</numerusform>
            <numerusform>Die usb2snes-Brücke auf %1 nennt %n Geräte: %2. Geben Sie das, auf dem das Spiel läuft, in der Adresse an, etwa %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 did not take the write: after %2 bytes were written at offset %3 of the work RAM, “%4” holds other bytes there.</source>
        <translation>Die usb2snes-Brücke auf %1 hat das Schreiben nicht übernommen: Nachdem %2 Bytes an Offset %3 des Arbeitsspeichers geschrieben wurden, hält „%4“ dort andere Bytes.</translation>
    </message>
    <message>
        <source>“%1” is a console with an FXPak Pro or SD2SNES cartridge behind QUsb2Snes, which writes only the cartridge&apos;s copy of the work RAM, never the console&apos;s own: the game would not see the change. Nothing was written. To edit the game on the console, run SNI as the bridge in place of QUsb2Snes: it has the console write its own work RAM.</source>
        <translation>„%1“ ist eine Konsole mit einem FXPak-Pro- oder SD2SNES-Modul hinter QUsb2Snes, das nur die Kopie des Arbeitsspeichers im Modul schreibt, nie den der Konsole selbst: Das Spiel sähe die Änderung nicht. Nichts wurde geschrieben. Um das Spiel auf der Konsole zu bearbeiten, nehmen Sie SNI statt QUsb2Snes als Brücke: Es lässt die Konsole ihren Arbeitsspeicher selbst schreiben.</translation>
    </message>
    <message>
        <source>“%1” behind %2 hands over a work RAM that reads as nothing but zeros where the fields lie: it is not the game&apos;s. Nothing was read from it or written to it. Check that Tarnveil is running there.</source>
        <translation>„%1“ hinter %2 liefert einen Arbeitsspeicher, der dort, wo die Felder liegen, nur Nullen enthält: Er ist nicht der des Spiels. Nichts wurde daraus gelesen oder hineingeschrieben. Prüfen Sie, ob dort Tarnveil läuft.</translation>
    </message>
    <message>
        <source>a game running on “%1” (%2 %3) behind %4 (%5): “%6”</source>
        <translation>ein Spiel auf „%1“ (%2 %3) hinter %4 (%5): „%6“</translation>
    </message>
    <message>
        <source>; read only, as QUsb2Snes writes a console&apos;s work RAM only into the cartridge&apos;s copy</source>
        <translation>; nur lesbar, da QUsb2Snes den Arbeitsspeicher einer Konsole nur in die Kopie im Modul schreibt</translation>
    </message>
    <message>
        <source>“%1” behind %2 now runs “%3”, not the game whose values were shown (“%4”). Nothing was written; Reload (F5) reads the game running now.</source>
        <translation>Auf „%1“ hinter %2 läuft jetzt „%3“, nicht das Spiel, dessen Werte angezeigt wurden („%4“). Nichts wurde geschrieben; Neu laden (F5) liest das jetzt laufende Spiel.</translation>
    </message>
    <message>
        <source>The usb2snes bridge at %1 does not trust this page&apos;s address yet. QUsb2Snes asks whether to allow it: allow it there, then connect again. Nothing was written.</source>
        <translation>Die usb2snes-Brücke auf %1 vertraut der Adresse dieser Seite noch nicht. QUsb2Snes fragt, ob sie erlaubt werden soll: Erlauben Sie sie dort und verbinden Sie sich dann erneut. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>“%1” behind %2 now runs “%3”, not the game whose values were shown (“%4”). Nothing was written.</source>
        <translation>Auf „%1“ hinter %2 läuft jetzt „%3“, nicht das Spiel, dessen Werte angezeigt wurden („%4“). Nichts wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>Usb2SnesLink</name>
    <message>
        <source>it sent %1 of the %2 bytes asked, and then nothing</source>
        <translation>sie schickte %1 der %2 erbetenen Bytes und dann nichts mehr</translation>
    </message>
    <message>
        <source>it sent a text where bytes should be</source>
        <translation>sie schickte einen Text, wo Bytes stehen sollten</translation>
    </message>
    <message>
        <source>it sent %1 bytes where %2 were asked</source>
        <translation>sie schickte %1 Bytes, wo %2 erbeten waren</translation>
    </message>
    <message>
        <source>it sent bytes where a text reply should be</source>
        <translation>sie schickte Bytes, wo eine Textantwort stehen sollte</translation>
    </message>
</context>
<context>
    <name>Usb2SnesReply</name>
    <message>
        <source>it is far longer than any answer of a bridge</source>
        <translation>sie ist weit länger als jede Antwort einer Brücke</translation>
    </message>
    <message>
        <source>it is no JSON object</source>
        <translation>sie ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>it holds no list of results</source>
        <translation>sie enthält keine Liste von Ergebnissen</translation>
    </message>
    <message>
        <source>it lists more results than any bridge gives</source>
        <translation>sie nennt mehr Ergebnisse, als eine Brücke gibt</translation>
    </message>
    <message>
        <source>one of its results is no text</source>
        <translation>eines ihrer Ergebnisse ist kein Text</translation>
    </message>
    <message>
        <source>it names no device kind and game</source>
        <translation>sie nennt keine Geräteart und kein Spiel</translation>
    </message>
</context>
<context>
    <name>WebChannels</name>
    <message>
        <source>A page in a browser cannot reach RetroArch&apos;s network commands: browsers give pages no UDP. Connect through a usb2snes bridge (QUsb2Snes, SNI) that runs beside RetroArch.</source>
        <translation>Eine Seite im Browser erreicht die Netzwerkbefehle von RetroArch nicht: Browser geben Seiten kein UDP. Verbinden Sie sich über eine usb2snes-Brücke (QUsb2Snes, SNI), die neben RetroArch läuft.</translation>
    </message>
</context>
</TS>
