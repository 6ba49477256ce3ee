<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/app/main.cpp" line="66"/>
        <source>Das Editorfenster ist noch nicht verfügbar.</source>
        <translation>The editor window is not available yet.</translation>
    </message>
    <message>
        <location filename="../src/files/cli_tools.cpp" line="29"/>
        <source>Aufruf: kinscribe [Datei.kns | /D Datei.kns | /T Übergabedatei]
        kinscribe --dump DATEI            Dokument als JSON ausgeben
        kinscribe --convert EIN AUS        in die aktuelle Version umwandeln (EIN auch .ged)
        kinscribe --export AUS EIN         als .png, .pdf, .svg, .emf oder .ged ausgeben
        kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…]
                                           Blätter drucken (Voreinstellung: die mit Personen)
        kinscribe --lang de|en             Sprache der Meldungen
        kinscribe --help | --version
</source>
        <translation>Usage:  kinscribe [FILE.kns | /D FILE.kns | /T TRANSFER]
        kinscribe --dump FILE             print the document as JSON
        kinscribe --convert IN OUT         convert to the current version (IN may be .ged)
        kinscribe --export OUT IN          write as .png, .pdf, .svg, .emf or .ged
        kinscribe --print FILE [--printer NAME] [--sheets 1,2,…]
                                           print sheets (by default those with persons)
        kinscribe --lang de|en             language of the messages
        kinscribe --help | --version
</translation>
    </message>
    <message>
        <location filename="../src/render/export.cpp" line="140"/>
        <location filename="../src/render/export.cpp" line="160"/>
        <source>Das Bild ist zu groß.</source>
        <translation>The picture is too large.</translation>
    </message>
    <message>
        <location filename="../src/render/export.cpp" line="165"/>
        <location filename="../src/render/export.cpp" line="175"/>
        <location filename="../src/render/export.cpp" line="176"/>
        <location filename="../src/render/export.cpp" line="185"/>
        <location filename="../src/render/export.cpp" line="186"/>
        <source>Die Datei kann nicht geschrieben werden: %1</source>
        <translation>The file cannot be written: %1</translation>
    </message>
    <message>
        <location filename="../src/render/export.cpp" line="188"/>
        <source>Unbekanntes Ausgabeformat: %1</source>
        <translation>Unknown output format: %1</translation>
    </message>
    <message>
        <source>Aufruf: kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…]</source>
        <translation>Usage: kinscribe --print FILE [--printer NAME] [--sheets 1,2,…]</translation>
    </message>
    <message>
        <source>Es ist kein Drucker installiert.</source>
        <translation>No printer is installed.</translation>
    </message>
    <message>
        <source>Den Drucker &quot;%1&quot; gibt es nicht.</source>
        <translation>There is no printer &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Kein Blatt enthält eine Person; es wurde nichts gedruckt.</source>
        <translation>No sheet holds a person; nothing was printed.</translation>
    </message>
    <message>
        <source>%1 Seite(n) an den Drucker &quot;%2&quot; gesendet.</source>
        <translation>%1 page(s) sent to the printer &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="90"/>
        <source>Eingabedialog: Kommentar</source>
        <translation>Input Dialog: Comment</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="91"/>
        <source>ohne weißen Hintergrund (transparent)</source>
        <translation>Transparent Background</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="92"/>
        <source>linksbündig</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="93"/>
        <source>rechtsbündig</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="94"/>
        <source>Schrift...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <location filename="../src/dialogs/small_dialogs.cpp" line="171"/>
        <source>Kommentar</source>
        <translation>Comments</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="53"/>
        <source>Daten ein-/ausblenden</source>
        <translation>Show/Hide Properties</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="54"/>
        <source>Daten zur Person</source>
        <translation>Personal Properties</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="55"/>
        <source>Daten zur Beziehung</source>
        <translation>Relationships</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="56"/>
        <source>Daten zur Elternschaft</source>
        <translation>Parentage</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="57"/>
        <source>Besonderheiten der Person</source>
        <translation>Additional Information</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="58"/>
        <source>Name</source>
        <translation>Surname</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="59"/>
        <source>Vorname</source>
        <translation>First Names</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="60"/>
        <source>Geburtsname</source>
        <translation>Birth Name</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="61"/>
        <source>Geburts- und Sterbedatum</source>
        <translation>Date of Birth and Death</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="62"/>
        <source>Bindung und Trennung</source>
        <translation>Partnerships/Separations</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="63"/>
        <source>Kommentar</source>
        <translation>Comments</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="64"/>
        <source>Freie Kommentare</source>
        <translation>Additional Properties</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Pfeil zu </source>
        <translation type="vanished">Arrow to </translation>
    </message>
</context>
<context>
    <name>DocumentParser</name>
    <message>
        <location filename="../src/files/document_file.cpp" line="195"/>
        <source>Ungültige Anzahl von Datensätzen.</source>
        <translation>Invalid number of records.</translation>
    </message>
</context>
<context>
    <name>Encoding</name>
    <message>
        <location filename="../src/document/encoding.cpp" line="20"/>
        <source>Einlesen hinter Dateiende.</source>
        <translation>Read past the end of the file.</translation>
    </message>
    <message>
        <location filename="../src/document/encoding.cpp" line="260"/>
        <source>Ungültiger Datentyp %1.</source>
        <translation>Invalid data type %1.</translation>
    </message>
    <message>
        <location filename="../src/document/encoding.cpp" line="271"/>
        <source>Ungültige Punktliste.</source>
        <translation>Invalid point list.</translation>
    </message>
</context>
<context>
    <name>FilterDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="41"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="42"/>
        <source>Von</source>
        <translation>From</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="43"/>
        <source>sollen angezeigt werden:</source>
        <translation>to be displayed:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="44"/>
        <source>Vorfahren</source>
        <translation>Ancestors</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="45"/>
        <source>Nachfahren</source>
        <translation>Descendants</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="46"/>
        <source>Filter aufheben</source>
        <translation>Remove Filter</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="47"/>
        <source>Alle Generationen</source>
        <translation>All generations</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="48"/>
        <source>Keine Generation</source>
        <translation>No generations</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="49"/>
        <source>Bis zur </source>
        <translation>Up to </translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="50"/>
        <source>. Generation</source>
        <translation>. generation</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="51"/>
        <source>Hier klicken, um alle Personen einzublenden</source>
        <translation>Click here to include all personal symbols</translation>
    </message>
</context>
<context>
    <name>Fixed</name>
    <message>
        <location filename="../src/document/document_commands.cpp" line="21"/>
        <location filename="../src/strings/string_table.cpp" line="357"/>
        <source>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines neuen Genogramms deaktiviert.</source>
        <translation>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines neuen Genogramms deaktiviert.</translation>
    </message>
    <message>
        <location filename="../src/document/document_commands.cpp" line="25"/>
        <location filename="../src/strings/string_table.cpp" line="358"/>
        <source>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines anderen Genogramms deaktiviert.</source>
        <translation>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines anderen Genogramms deaktiviert.</translation>
    </message>
    <message>
        <location filename="../src/document/document_commands.cpp" line="230"/>
        <location filename="../src/strings/string_table.cpp" line="364"/>
        <source>Bitte Dokumentbezeichnung angeben:</source>
        <translation>Bitte Dokumentbezeichnung angeben:</translation>
    </message>
    <message>
        <location filename="../src/document/document_commands.cpp" line="238"/>
        <location filename="../src/strings/string_table.cpp" line="359"/>
        <source>Vorhandene Datei überschreiben?</source>
        <translation>Vorhandene Datei überschreiben?</translation>
    </message>
    <message>
        <location filename="../src/document/document_commands.cpp" line="265"/>
        <location filename="../src/strings/string_table.cpp" line="365"/>
        <source>Wählen Sie das Verzeichnis:</source>
        <translation>Wählen Sie das Verzeichnis:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="360"/>
        <source>Die Datei wird aktuell von einem anderen Benutzer verwendet und kann daher nicht erneut geöffnet werden.</source>
        <translation>Die Datei wird aktuell von einem anderen Benutzer verwendet und kann daher nicht erneut geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="361"/>
        <source>Die Datei unter dem angegebenen Namen wird momentan von einem anderen Benutzer verwendet. Bitte speichern Sie die Datei unter einem anderen Namen.</source>
        <translation>Die Datei unter dem angegebenen Namen wird momentan von einem anderen Benutzer verwendet. Bitte speichern Sie die Datei unter einem anderen Namen.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="362"/>
        <source>Der eingetragene Wert muss eine Zahl zwischen 1 und 4 sein.</source>
        <translation>Der eingetragene Wert muss eine Zahl zwischen 1 und 4 sein.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="363"/>
        <source>Fehler </source>
        <translation>Fehler </translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="366"/>
        <source>Verzeichnisfehler </source>
        <translation>Verzeichnisfehler </translation>
    </message>
    <message>
        <source>Fehler beim Erstellen der Gedcom-Datei:</source>
        <translation>Fehler beim Erstellen der Gedcom-Datei:</translation>
    </message>
    <message>
        <source>Personen übernehmen</source>
        <translation>Personen übernehmen</translation>
    </message>
    <message>
        <source>Welche Personen möchten Sie neu in das Genogramm übernehmen?</source>
        <translation>Welche Personen möchten Sie neu in das Genogramm übernehmen?</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <location filename="../src/app/main_window.cpp" line="437"/>
        <location filename="../src/strings/string_table.cpp" line="250"/>
        <source>\kins.hlp</source>
        <translation>\kinsengl.hlp</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="272"/>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="273"/>
        <source>Eigenschaften des Beziehungspfeils (Voreinstellung)</source>
        <translation>Relationship Arrow Properties (Default)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="274"/>
        <location filename="../src/strings/string_table.cpp" line="281"/>
        <location filename="../src/strings/string_table.cpp" line="287"/>
        <location filename="../src/strings/string_table.cpp" line="303"/>
        <source>Autoformat...</source>
        <translation>Autoformat...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="275"/>
        <source>Pfeilfarbe...</source>
        <translation>Arrow Color...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="276"/>
        <source>Pfeildicke:</source>
        <translation>Arrow Width:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="277"/>
        <source>Daten zur Elternschaft</source>
        <translation>Parentage Properties</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="278"/>
        <location filename="../src/strings/string_table.cpp" line="285"/>
        <location filename="../src/strings/string_table.cpp" line="315"/>
        <location filename="../src/strings/string_table.cpp" line="320"/>
        <location filename="../src/strings/string_table.cpp" line="322"/>
        <location filename="../src/strings/string_table.cpp" line="328"/>
        <location filename="../src/strings/string_table.cpp" line="332"/>
        <location filename="../src/strings/string_table.cpp" line="336"/>
        <source>Schrift...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="279"/>
        <source>Eigenschaften der Kindschaftslinie (Voreinstellung)</source>
        <translation>Child Line Properties (Default)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="280"/>
        <location filename="../src/strings/string_table.cpp" line="288"/>
        <source>Linienfarbe...</source>
        <translation>Line Color...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="282"/>
        <location filename="../src/strings/string_table.cpp" line="289"/>
        <source>Liniendicke:</source>
        <translation>Line Width:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="283"/>
        <source>Daten zur Partnerschaft</source>
        <translation>Partnership Properties</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="284"/>
        <source>nur Jahreszahlen anzeigen</source>
        <comment>partnership dates</comment>
        <translation>Show Years Only</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="286"/>
        <source>Eigenschaften der Partnerschaftslinie (Voreinstellung)</source>
        <translation>Partnership Line Properties (Default)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="290"/>
        <source>Partnerschaftslinie ausrichten</source>
        <translation>Partnership Line Placement</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="291"/>
        <source>zwischen den Personsymbolen</source>
        <translation>between the symbols</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="292"/>
        <source>unterhalb der Personsymbole</source>
        <translation>below the symbols</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="293"/>
        <source>Bild ausrichten (Voreinstellung)</source>
        <translation>Picture Placement (Default)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="294"/>
        <source>links vom Symbol</source>
        <translation>left of the symbol</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="295"/>
        <source>anstelle des Symbols</source>
        <translation>instead of the symbol</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="296"/>
        <source>rechts vom Symbol</source>
        <translation>right of the symbol</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="297"/>
        <source>Bild auf Symbolgröße verkleinern</source>
        <translation>Reduce Picture to Symbol Size</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="298"/>
        <source>Symboleigenschaften (Voreinstellung)</source>
        <translation>Symbol Properties (Default)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="299"/>
        <source>Rahmen...</source>
        <translation>Frame...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="300"/>
        <source>Fläche...</source>
        <translation>Fill...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="301"/>
        <source>Fläche 2</source>
        <translation>Fill 2</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="302"/>
        <source>nur rechteckige Symbole verwenden</source>
        <translation>Use Rectangular Symbols Only</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="304"/>
        <source>Rahmendicke:</source>
        <translation>Frame Width:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="305"/>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="306"/>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="307"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="308"/>
        <source>Rasterabstand:</source>
        <comment>display</comment>
        <translation>Display Spacing</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="309"/>
        <source>Geburts- und Sterbedatum</source>
        <translation>Dates of Birth and Death</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="310"/>
        <source>Symbole von Verstorbenen durchkreuzt anzeigen</source>
        <translation>Cross Out Symbols of the Deceased</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="311"/>
        <source>nur Jahreszahlen anzeigen</source>
        <comment>person dates</comment>
        <translation>Year Placement</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="312"/>
        <location filename="../src/strings/string_table.cpp" line="317"/>
        <location filename="../src/strings/string_table.cpp" line="324"/>
        <location filename="../src/strings/string_table.cpp" line="326"/>
        <source>oberhalb</source>
        <translation>above</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="313"/>
        <location filename="../src/strings/string_table.cpp" line="318"/>
        <location filename="../src/strings/string_table.cpp" line="323"/>
        <location filename="../src/strings/string_table.cpp" line="327"/>
        <source>unterhalb</source>
        <translation>below</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="314"/>
        <location filename="../src/strings/string_table.cpp" line="319"/>
        <source>im Symbol</source>
        <translation>in the symbol</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="316"/>
        <source>Vorname</source>
        <translation>First Name Placement</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="321"/>
        <source>Familienname</source>
        <translation>Surname Placement</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="325"/>
        <source>Geburtsname</source>
        <translation>Birth Name Placement</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="329"/>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="330"/>
        <source>Alter in Jahren</source>
        <translation>Age</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="331"/>
        <source>nicht anzeigen</source>
        <translation>do not show</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="333"/>
        <source>im Symbol anzeigen</source>
        <translation>Display</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="334"/>
        <source>Besonderheiten der Personen</source>
        <translation>Special Features of the Persons</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="335"/>
        <source>Besonderheiten im Blocksatz anordnen</source>
        <translation>Justify Special Features</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="337"/>
        <source>Bezeichnung:</source>
        <translation>Label:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="338"/>
        <source>Text/Abkürzung:</source>
        <translation>Text/Abbreviation:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="339"/>
        <source>Raster</source>
        <translation>Change Display Spacing</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="340"/>
        <source>Am Raster ausrichten</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="341"/>
        <source>Rasterabstand:</source>
        <comment>grid tab</comment>
        <translation>Spacing Units</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="342"/>
        <source>Personen (Namen und Daten)</source>
        <translation>Persons (Names and Dates)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="343"/>
        <source>Personen (Besonderheiten)</source>
        <translation>Persons (Special Features)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="344"/>
        <source>Personen (Allgemein)</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="345"/>
        <source>Beziehungen</source>
        <translation>Partnerships</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="346"/>
        <source>Elternschaften</source>
        <translation>Parentages</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="347"/>
        <source>Sind Sie sicher, daß Sie alle Beziehungspfeile mit den aktuellen Werten formatieren wollen?</source>
        <translation>Do you want the relationship line set to the currently saved values?</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="348"/>
        <source>Sind Sie sicher, daß Sie alle Kindschaftslinien mit den aktuellen Werten formatieren wollen?</source>
        <translation>Do you want the child line set to the currently saved values?</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="349"/>
        <source>Sind Sie sicher, daß Sie alle Partnerschaftslinien mit den aktuellen Werten formatieren wollen?</source>
        <translation>Do you want the partnership line set to the currently saved values?</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="350"/>
        <source>Sind Sie sicher, daß Sie alle Personsymbole mit den aktuellen Farbwerten formatieren wollen?</source>
        <translation>Do you want the symbols set to the currently saved values?</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="351"/>
        <source>Sind Sie sicher, daß Sie alle Linien (Haushaltszugehörigkeiten) mit den aktuellen Farbwerten formatieren wollen?</source>
        <translation>Do you want all lines set to the currently saved values?</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="352"/>
        <source>Linieneigenschaften (Haushaltszugehörigkeiten)</source>
        <translation>Freehand Line style</translation>
    </message>
</context>
<context>
    <name>LayoutPreview</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="267"/>
        <source>03.12.1920</source>
        <translation>03/12/1920</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="268"/>
        <source>07.08.1986</source>
        <translation>07/08/1986</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="269"/>
        <source>01.11.1922</source>
        <translation>01/11/1922</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="270"/>
        <source>3.12.1940</source>
        <translation>3/12/1940</translation>
    </message>
</context>
<context>
    <name>LineDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="87"/>
        <source>gestrichelte Linie</source>
        <translation>Dashed Line</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="88"/>
        <source>Eingabedialog: Linie</source>
        <translation>Input Dialog: Line</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <location filename="../src/app/main_window.cpp" line="38"/>
        <location filename="../src/strings/string_table.cpp" line="192"/>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="39"/>
        <location filename="../src/strings/string_table.cpp" line="193"/>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="40"/>
        <location filename="../src/strings/string_table.cpp" line="194"/>
        <source>&amp;Öffnen...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="41"/>
        <location filename="../src/strings/string_table.cpp" line="195"/>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="42"/>
        <location filename="../src/strings/string_table.cpp" line="196"/>
        <source>Speichern &amp;unter...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="43"/>
        <source>&amp;Exportieren</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="44"/>
        <source>&amp;Gedcom-Datei...</source>
        <translation>&amp;Gedcom-Datei...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="45"/>
        <source>&amp;Metafile (Grafik)...</source>
        <translation>&amp;Metafile (Grafik)...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="46"/>
        <location filename="../src/strings/string_table.cpp" line="197"/>
        <source>&amp;Drucken...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="47"/>
        <location filename="../src/strings/string_table.cpp" line="198"/>
        <source>&amp;Daten zu Personen drucken</source>
        <translation>Print Personal Properties</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="48"/>
        <location filename="../src/strings/string_table.cpp" line="199"/>
        <source>&amp;Seite ausrichten</source>
        <translation>Page &amp;Orientation</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="49"/>
        <location filename="../src/strings/string_table.cpp" line="200"/>
        <source>&amp;Hochformat</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="50"/>
        <location filename="../src/strings/string_table.cpp" line="201"/>
        <source>&amp;Querformat</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="51"/>
        <location filename="../src/strings/string_table.cpp" line="202"/>
        <source>Drucker &amp;einrichten...</source>
        <translation>Printer &amp;Setup...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="52"/>
        <location filename="../src/strings/string_table.cpp" line="203"/>
        <source>&amp;Beenden</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="53"/>
        <location filename="../src/strings/string_table.cpp" line="204"/>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="54"/>
        <location filename="../src/strings/string_table.cpp" line="205"/>
        <source>Person &amp;einfügen...</source>
        <translation>&amp;Insert Person...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="55"/>
        <location filename="../src/strings/string_table.cpp" line="206"/>
        <source>Kommentar &amp;einfügen...</source>
        <translation>&amp;Insert Comment...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="56"/>
        <location filename="../src/strings/string_table.cpp" line="207"/>
        <source>&amp;Bearbeiten...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="57"/>
        <location filename="../src/strings/string_table.cpp" line="208"/>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="58"/>
        <location filename="../src/strings/string_table.cpp" line="242"/>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="59"/>
        <location filename="../src/strings/string_table.cpp" line="243"/>
        <source>&amp;Einfügen</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="60"/>
        <location filename="../src/strings/string_table.cpp" line="209"/>
        <source>&amp;Titel</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="61"/>
        <location filename="../src/strings/string_table.cpp" line="210"/>
        <source>&amp;Untertitel</source>
        <translation>&amp;Subtitle</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="62"/>
        <location filename="../src/strings/string_table.cpp" line="211"/>
        <source>&amp;Datum</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="63"/>
        <location filename="../src/strings/string_table.cpp" line="212"/>
        <source>&amp;Autor</source>
        <translation>&amp;Author</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="64"/>
        <location filename="../src/strings/string_table.cpp" line="213"/>
        <source>Als &amp;Zentralfigur markieren</source>
        <translation>&amp;Mark as Index Person</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="65"/>
        <location filename="../src/strings/string_table.cpp" line="214"/>
        <source>In den &amp;Vordergrund</source>
        <translation>&amp;Bring to Front</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="66"/>
        <location filename="../src/strings/string_table.cpp" line="215"/>
        <source>In den &amp;Hintergrund</source>
        <translation>&amp;Send to Back</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="67"/>
        <location filename="../src/strings/string_table.cpp" line="216"/>
        <source>Symbole ver&amp;größern     &gt;</source>
        <translation>&amp;Increase Symbol Size</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="68"/>
        <location filename="../src/strings/string_table.cpp" line="217"/>
        <source>Symbole ver&amp;kleinern     &lt;</source>
        <translation>&amp;Decrease Symbol Size</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="69"/>
        <location filename="../src/strings/string_table.cpp" line="244"/>
        <source>Schrift vergrößern</source>
        <translation>&amp;Increase Font Size</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="70"/>
        <location filename="../src/strings/string_table.cpp" line="245"/>
        <source>Schrift verkleinern</source>
        <translation>&amp;Decrease Font Size</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="71"/>
        <location filename="../src/strings/string_table.cpp" line="218"/>
        <source>&amp;Alles auswählen</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="72"/>
        <location filename="../src/strings/string_table.cpp" line="219"/>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="73"/>
        <location filename="../src/strings/string_table.cpp" line="220"/>
        <source>&amp;Daten ein-/ausblenden...</source>
        <translation>&amp;Show/Hide Properties</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="74"/>
        <location filename="../src/strings/string_table.cpp" line="221"/>
        <source>&amp;Beziehungspfeile</source>
        <translation>Relationship Arrows</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="75"/>
        <location filename="../src/strings/string_table.cpp" line="222"/>
        <source>Pfeile und Beziehungen anzeigen</source>
        <translation>Show Partnerships and Arrows</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="76"/>
        <location filename="../src/strings/string_table.cpp" line="223"/>
        <source>Pfeile anzeigen, Beziehungen abgeblendet</source>
        <translation>Show Arrows, Partnerships grayed-out</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="77"/>
        <location filename="../src/strings/string_table.cpp" line="224"/>
        <source>Nur Pfeile anzeigen</source>
        <translation>Show Arrows Only</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="78"/>
        <location filename="../src/strings/string_table.cpp" line="225"/>
        <source>Nur Beziehungen anzeigen</source>
        <translation>Show Partnerships Only</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="79"/>
        <location filename="../src/strings/string_table.cpp" line="226"/>
        <source>B&amp;ilder</source>
        <translation>&amp;Pictures</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="80"/>
        <location filename="../src/strings/string_table.cpp" line="227"/>
        <source>&amp;Bilder anzeigen</source>
        <translation>Show &amp;Pictures</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="81"/>
        <location filename="../src/strings/string_table.cpp" line="228"/>
        <source>&amp;Rahmen anzeigen</source>
        <translation>Show &amp;Frames</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="82"/>
        <location filename="../src/strings/string_table.cpp" line="229"/>
        <source>&amp;Nicht anzeigen</source>
        <translation>&amp;Hide Pictures</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="83"/>
        <location filename="../src/strings/string_table.cpp" line="230"/>
        <source>&amp;Hinweis auf weitere Infos</source>
        <translation>&amp;Additional Comments</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="84"/>
        <location filename="../src/strings/string_table.cpp" line="231"/>
        <source>&amp;Zentrieren</source>
        <translation>&amp;Center</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="85"/>
        <location filename="../src/strings/string_table.cpp" line="232"/>
        <source>Z&amp;oom...</source>
        <translation>&amp;Zoom...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="86"/>
        <location filename="../src/strings/string_table.cpp" line="233"/>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location filename="../src/app/canvas.cpp" line="346"/>
        <location filename="../src/app/main_window.cpp" line="87"/>
        <location filename="../src/strings/string_table.cpp" line="234"/>
        <source>&amp;Titelschriftart...</source>
        <translation>&amp;Title Font...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="88"/>
        <location filename="../src/strings/string_table.cpp" line="235"/>
        <source>&amp;Autofilter...</source>
        <translation>&amp;Auto-Filter...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="89"/>
        <location filename="../src/strings/string_table.cpp" line="236"/>
        <source>Layout &amp;bearbeiten...</source>
        <translation>&amp;Edit Layout...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="90"/>
        <location filename="../src/strings/string_table.cpp" line="237"/>
        <source>Layout &amp;speichern</source>
        <translation>&amp;Save Layout</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="91"/>
        <location filename="../src/strings/string_table.cpp" line="238"/>
        <source>Layout &amp;wiederherstellen</source>
        <translation>&amp;Apply Saved Layout</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="92"/>
        <location filename="../src/strings/string_table.cpp" line="246"/>
        <source>&amp;Passwort...</source>
        <translation>&amp;Password...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="93"/>
        <location filename="../src/strings/string_table.cpp" line="239"/>
        <source>Sprache...</source>
        <translation>&amp;Language...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="94"/>
        <source>&amp;Kopieren und Einfügen</source>
        <translation>&amp;Kopieren und Einfügen</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="95"/>
        <source>&amp;Standardverzeichnis</source>
        <translation>&amp;Standardverzeichnis</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="96"/>
        <location filename="../src/strings/string_table.cpp" line="240"/>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="97"/>
        <source>Hand&amp;buch...</source>
        <translation>Hand&amp;buch...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="98"/>
        <location filename="../src/strings/string_table.cpp" line="247"/>
        <source>&amp;Mail schicken...</source>
        <translation>&amp;Write E-mail...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="99"/>
        <location filename="../src/strings/string_table.cpp" line="248"/>
        <source>&amp;Homepage anwählen...</source>
        <translation>&amp;Goto Homepage...</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="100"/>
        <location filename="../src/strings/string_table.cpp" line="241"/>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Importieren</source>
        <translation>&amp;Import</translation>
        <source>Seitenansicht...</source>
        <translation>Print Pre&amp;view...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Die Objekte in der Zwischenablage sind beschädigt und wurden nicht eingefügt.</source>
        <translation>The objects on the clipboard are damaged and were not inserted.</translation>
    </message>
    <message>
        <location filename="../src/document/editing.cpp" line="412"/>
        <location filename="../src/strings/string_table.cpp" line="179"/>
        <source>Sind Sie sicher, daß Sie die ausgewählte Person löschen möchten?</source>
        <translation>Do you really want to delete the selected person?</translation>
    </message>
    <message>
        <location filename="../src/document/editing.cpp" line="415"/>
        <location filename="../src/strings/string_table.cpp" line="180"/>
        <source>Sind Sie sicher, daß Sie die ausgewählte Partnerschaft löschen möchten?</source>
        <translation>Do you really want to delete the selected relationship?</translation>
    </message>
    <message>
        <location filename="../src/document/editing.cpp" line="418"/>
        <location filename="../src/strings/string_table.cpp" line="181"/>
        <source>Sind Sie sicher, daß Sie die ausgewählte Elternschaft löschen möchten?</source>
        <translation>Do you really want to delete the selected parentage?</translation>
    </message>
    <message>
        <location filename="../src/document/editing.cpp" line="421"/>
        <location filename="../src/strings/string_table.cpp" line="182"/>
        <source>Sind Sie sicher, daß Sie den ausgewählten Kommentar löschen möchten?</source>
        <translation>Do you really want to delete the selected comments?</translation>
    </message>
    <message>
        <location filename="../src/document/editing.cpp" line="424"/>
        <location filename="../src/strings/string_table.cpp" line="183"/>
        <source>Sind Sie sicher, daß Sie die ausgewählte Linie löschen möchten?</source>
        <translation>Do you really want to delete the selected line?</translation>
    </message>
    <message>
        <location filename="../src/document/editing.cpp" line="427"/>
        <location filename="../src/strings/string_table.cpp" line="184"/>
        <source>Sind Sie sicher, daß Sie die ausgewählte Objekte löschen möchten?</source>
        <translation>Do you really want to delete the selected object?</translation>
    </message>
    <message>
        <location filename="../src/document/genogram.cpp" line="73"/>
        <source>Personen</source>
        <translation>persons</translation>
    </message>
    <message>
        <location filename="../src/document/genogram.cpp" line="73"/>
        <source>Partnerschaften</source>
        <translation>partnerships</translation>
    </message>
    <message>
        <location filename="../src/document/genogram.cpp" line="74"/>
        <source>Elternschaften</source>
        <translation>parentages</translation>
    </message>
    <message>
        <location filename="../src/document/genogram.cpp" line="74"/>
        <source>Kommentare</source>
        <translation>comments</translation>
    </message>
    <message>
        <location filename="../src/document/genogram.cpp" line="75"/>
        <source>Linien</source>
        <translation>lines</translation>
    </message>
    <message>
        <location filename="../src/document/genogram.cpp" line="78"/>
        <source>Ein Genogramm kann höchstens %1 %2 enthalten. Das Objekt wurde nicht hinzugefügt.</source>
        <translation>A genogram can hold at most %1 %2. The object was not added.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="172"/>
        <source>Ungültiger Dateiname oder Datei nicht gefunden.</source>
        <translation>Invalid Filename or File not found.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="173"/>
        <source>Ungültiges Dateiformat oder falsche Programmversion.</source>
        <translation>Invalid file format or invalid version.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="174"/>
        <source>Fehler beim Öffnen der Datei. Vorgang wurde abgebrochen.</source>
        <translation>Cannot open file. Process Aborted.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="175"/>
        <source>Der Speichervorgang wurde abgebrochen.</source>
        <translation>Cannot save document.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="176"/>
        <source>Fehler beim Anlegen der temporären Datei.</source>
        <translation>Cannot produce a temporary file.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="177"/>
        <source>Die zu öffnende Datei wurde mit einer neueren Version des Programms erstellt</source>
        <translation>The file you want to open was produced by a more recent version of this program.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="178"/>
        <source>Zur Bearbeitung dieser Datei müssen Sie sich diese Version des Programms besorgen.</source>
        <translation>If you want to edit this file you must first upgrade this program.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="185"/>
        <source>Sie haben eine Filteroption gewählt. Dies führt dazu, daß nur die ausgewählten Daten gespeichert werden. Möchten Sie den Speichervorgang fortsetzen?</source>
        <translation>A filter is active, therefore only the selected data will be saved. Do you want to continue saving?</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="186"/>
        <source>Sie können nur dann einen Filter anwenden, wenn Sie zuvor eine Person als Zentralfigur markiert haben.</source>
        <translation>You can only use a filter if an Index Person has been marked.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="187"/>
        <source>Klicken Sie dazu mit der linken Maustaste auf eine Person, so daß diese grau unterlegt erscheint, und wählen Sie dann aus dem Menü &apos;Bearbeiten&apos; den Eintrag &apos;Als Zentralfigur markieren&apos;.</source>
        <translation>Choose a person by using the left key of your mouse. This person will be set to grey color, then choose from the menu Edit ‚Mark as Index Person&apos;.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="188"/>
        <source>Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*</source>
        <translation>Genogram-Files (*.kns)|*.kns|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="189"/>
        <source>Gedcom-Dateien (*.ged)|*.ged|Alle Dateien (*.*)|*.*</source>
        <translation>Gedcom-Files (*.ged)|*.ged|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="190"/>
        <source>Metafile-Dateien (*.emf)|*.emf|Alle Dateien (*.*)|*.*</source>
        <translation>Meta-Files (*.emf)|*.emf|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="252"/>
        <source> wurde geändert.</source>
        <translation> was changed.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="253"/>
        <source>Möchten Sie die Änderungen speichern?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="371"/>
        <source>Ungültige Anzahl von Datensätzen.</source>
        <translation>Invalid number of records.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="372"/>
        <source>Nicht genügend Arbeitsspeicher.</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>Beim Import wurde Folgendes übergangen:</source>
        <translation>The import left out the following:</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Personen.</source>
        <translation>The file holds no persons.</translation>
    </message>
    <message>
        <source>Zentralfigur wählen</source>
        <translation>Choose the index person</translation>
    </message>
    <message>
        <source>Von welcher Person aus sollen die Generationen angeordnet werden?</source>
        <translation>From which person are the generations to be laid out?</translation>
    </message>
</context>
<context>
    <name>ParenthoodDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="96"/>
        <source>Eingabedialog: Elternschaft</source>
        <translation>Input Dialog: Parentage</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="97"/>
        <source>Daten zur Elternschaft</source>
        <translation>Parentage Information</translation>
    </message>
    <message>
        <location filename="../src/dialogs/small_dialogs.cpp" line="266"/>
        <location filename="../src/strings/string_table.cpp" line="98"/>
        <source>... leibliche Eltern...</source>
        <translation>...parents...</translation>
    </message>
    <message>
        <location filename="../src/dialogs/small_dialogs.cpp" line="267"/>
        <location filename="../src/strings/string_table.cpp" line="99"/>
        <source>... Pflegeeltern...</source>
        <translation>...foster parents...</translation>
    </message>
    <message>
        <location filename="../src/dialogs/small_dialogs.cpp" line="268"/>
        <location filename="../src/strings/string_table.cpp" line="100"/>
        <source>... Adoptiveltern...</source>
        <translation>...adopting parents...</translation>
    </message>
    <message>
        <location filename="../src/dialogs/small_dialogs.cpp" line="283"/>
        <source>Kommentar</source>
        <translation>Comments</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="101"/>
        <source>Linieneigenschaften</source>
        <translation>Line Format</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="102"/>
        <source>von:</source>
        <translation>of:</translation>
    </message>
</context>
<context>
    <name>PartnershipDialog</name>
    <message>
        <location filename="../src/document/editing.cpp" line="65"/>
        <location filename="../src/strings/string_table.cpp" line="66"/>
        <source>Pfeil zu </source>
        <translation>Arrow to </translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="67"/>
        <source>Eingabedialog: Partnerschaft und Beziehung</source>
        <translation>Partnership and Relationship</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="68"/>
        <source>Partnerschaft</source>
        <translation>Partnership</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="69"/>
        <source>Beziehungspfeil</source>
        <translation>Relationsship Arrow</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="70"/>
        <source>... befreundet</source>
        <translation>... befriended</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="71"/>
        <source>... verheiratet</source>
        <translation>... married</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="72"/>
        <source>... getrennt</source>
        <translation>... separated</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="73"/>
        <source>... geschieden</source>
        <translation>... divorced</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="74"/>
        <source>Anzahl der Linien:</source>
        <translation>Number of Lines:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="75"/>
        <source>gestört (unterbrochen)</source>
        <translation>Severed Relationship</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="76"/>
        <source>teilweise</source>
        <translation>Partially</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="77"/>
        <source>vollständig</source>
        <translation>Completely</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="78"/>
        <source>verdeckt/vermutet (Kreis)</source>
        <translation>Concealed/Suspected (circle)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="79"/>
        <source>Kinder andeuten:</source>
        <translation>Number of Children:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="80"/>
        <source>Zweieiige Zwillinge</source>
        <translation>Twins</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="81"/>
        <source>Eineiige Zwillinge</source>
        <translation>Identical Twins</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="82"/>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="83"/>
        <source>seit:</source>
        <translation>Since:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="84"/>
        <source>distanziert (gepunktet)</source>
        <translation>Distant (dashed)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="85"/>
        <source>konflikthaft (gezackt)</source>
        <translation>Hostile (jagged)</translation>
    </message>
    <message>
        <location filename="../src/dialogs/partnership_dialog.cpp" line="200"/>
        <location filename="../src/dialogs/partnership_dialog.cpp" line="240"/>
        <source>Kommentar:</source>
        <translation>Comments</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="29"/>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="30"/>
        <source>Altes Passwort:</source>
        <translation>Old Password:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="31"/>
        <source>Das neue Passwort ist nicht eindeutig.</source>
        <translation>The password you entered is not valid.</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="32"/>
        <source>Ungültiges Passwort.</source>
        <translation>Invalid Password</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="33"/>
        <source>Neues Passwort:</source>
        <translation>New Password:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="34"/>
        <source>Bestätigen:</source>
        <translation>Confirm:</translation>
    </message>
    <message>
        <source>Passwort:</source>
        <translation>Password:</translation>
    </message>
</context>
<context>
    <name>PersonDialog</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="104"/>
        <source>Eingabedialog: Person</source>
        <translation>Personal Properties</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="105"/>
        <source>Daten zur Person</source>
        <translation>Names and Dates</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="106"/>
        <source>Besonderheiten der Person</source>
        <translation>Special Features</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="107"/>
        <location filename="../src/strings/string_table.cpp" line="150"/>
        <source>Bild</source>
        <translation>Picture</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="108"/>
        <location filename="../src/strings/string_table.cpp" line="151"/>
        <source>Piktogramme</source>
        <translation>Pictograms</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="109"/>
        <source>Ausrichtung</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="110"/>
        <source>Symboleigenschaften</source>
        <translation>Symbol Properties</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="111"/>
        <source>Geschlecht (Symbol)</source>
        <translation>Gender (Symbol)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="112"/>
        <source>Weitere Informationen...</source>
        <translation>Additional Comments...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="113"/>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="114"/>
        <source>Vertikal</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="115"/>
        <source>Nase (nach Zeigstil)</source>
        <translation>Nose (like Zeigstil)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="116"/>
        <source>Farbe...</source>
        <translation>Color...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="117"/>
        <source>Weitere Eigenschaften</source>
        <translation>Further Properties</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="244"/>
        <location filename="../src/strings/string_table.cpp" line="118"/>
        <source>Familienname:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="245"/>
        <location filename="../src/strings/string_table.cpp" line="119"/>
        <source>Vorname:</source>
        <translation>First Name:</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="246"/>
        <location filename="../src/strings/string_table.cpp" line="120"/>
        <source>Geburtsname:</source>
        <translation>Birth Name:</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="247"/>
        <location filename="../src/strings/string_table.cpp" line="121"/>
        <source>Geboren:</source>
        <translation>Born:</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="248"/>
        <location filename="../src/strings/string_table.cpp" line="122"/>
        <source>Gestorben:</source>
        <translation>Died:</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="286"/>
        <location filename="../src/strings/string_table.cpp" line="123"/>
        <source>(kein Symbol)</source>
        <translation>(No Symbol)</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="287"/>
        <location filename="../src/strings/string_table.cpp" line="124"/>
        <source>m (Quadrat)</source>
        <translation>M (Square)</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="288"/>
        <location filename="../src/strings/string_table.cpp" line="125"/>
        <source>w (Kreis)</source>
        <translation>F (Circle)</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="308"/>
        <source>relative Größe des Personsymbols</source>
        <translation>relative size of the person symbol</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="339"/>
        <source>Bild ein-/ausblenden</source>
        <translation>Show/hide picture</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="353"/>
        <source>relative Größe des Bildes</source>
        <translation>relative size of the picture</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="445"/>
        <source>Bilddatei öffnen</source>
        <translation>Open Picture File</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="126"/>
        <source>durchkreuzt</source>
        <translation>Dead (Crossed Out)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="127"/>
        <location filename="../src/strings/string_table.cpp" line="134"/>
        <source>Größe:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="128"/>
        <source>Bild ausrichten:</source>
        <translation>Align Picture:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="129"/>
        <source>Einfügen...</source>
        <translation>Insert...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="130"/>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="363"/>
        <location filename="../src/strings/string_table.cpp" line="131"/>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="364"/>
        <location filename="../src/strings/string_table.cpp" line="132"/>
        <source>mittig</source>
        <translation>centre</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="365"/>
        <location filename="../src/strings/string_table.cpp" line="133"/>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="135"/>
        <source>Rahmendicke:</source>
        <translation>Frame Width:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="136"/>
        <source>Rahmen...</source>
        <translation>Frame...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="137"/>
        <source>Fläche...</source>
        <translation>Fill...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="138"/>
        <source>Name ein-/ausblenden</source>
        <translation>Show/Hide Name</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="139"/>
        <source>Besonderheit ein-/ausblenden</source>
        <translation>Show/Hide Feature</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="140"/>
        <source>Ausblenden...</source>
        <translation>Done...</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="289"/>
        <location filename="../src/strings/string_table.cpp" line="141"/>
        <source>Dreieck</source>
        <translation>Unborn Child (Triangle)</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="201"/>
        <location filename="../src/dialogs/person_dialog.cpp" line="207"/>
        <location filename="../src/strings/string_table.cpp" line="142"/>
        <source>Mann</source>
        <translation>Man</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="202"/>
        <location filename="../src/dialogs/person_dialog.cpp" line="208"/>
        <location filename="../src/strings/string_table.cpp" line="143"/>
        <source>Frau</source>
        <translation>Woman</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="203"/>
        <location filename="../src/strings/string_table.cpp" line="144"/>
        <source>Schw.- schaft</source>
        <translation>Preg- nancy</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="204"/>
        <location filename="../src/strings/string_table.cpp" line="145"/>
        <source>Fehl- geburt</source>
        <translation>Mis- carriage</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="206"/>
        <location filename="../src/strings/string_table.cpp" line="146"/>
        <source>Abtrei- bung</source>
        <translation>Abortion</translation>
    </message>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="205"/>
        <location filename="../src/strings/string_table.cpp" line="147"/>
        <source>Tod- geburt</source>
        <translation>Dead</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="148"/>
        <source>Daten</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="149"/>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Bild-Dateien (*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf)|*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf|Alle Dateien (*.*)|*.*</source>
        <translation>Picture Files (*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf)|*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf|All Files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <location filename="../src/strings/string_table.cpp" line="255"/>
        <source>Name:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="256"/>
        <source>Vorname:</source>
        <translation>First Names:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="257"/>
        <source>Geburtsname:</source>
        <translation>Birth Name:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="258"/>
        <source>Bild:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="259"/>
        <source>Geschl.:</source>
        <translation>Sex:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="260"/>
        <source>geb.:</source>
        <translation>Born:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="261"/>
        <source>gest.:</source>
        <translation>Died:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="262"/>
        <source>männlich</source>
        <translation>Male</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="263"/>
        <source>weiblich</source>
        <translation>Female</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="264"/>
        <source>(kein Symbol)</source>
        <translation>(No Symbol)</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="265"/>
        <source>Kreuz</source>
        <translation>(Crossed Out)</translation>
    </message>
    <message>
        <source>Daten zu Personen</source>
        <translation>Personal Properties</translation>
    </message>
    <message>
        <source>Dreieck</source>
        <translation>Unborn Child (Triangle)</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <location filename="../src/platform/qt/qt_prompts.cpp" line="13"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/platform/qt/qt_prompts.cpp" line="14"/>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/platform/qt/qt_prompts.cpp" line="15"/>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../src/platform/qt/qt_prompts.cpp" line="16"/>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <location filename="../src/document/genogram.cpp" line="19"/>
        <location filename="../src/strings/string_table.cpp" line="12"/>
        <source>Neues Dokument</source>
        <translation>New Document</translation>
    </message>
    <message>
        <location filename="../src/app/canvas.cpp" line="268"/>
        <location filename="../src/document/genogram.cpp" line="59"/>
        <location filename="../src/render/annotation_renderer.cpp" line="56"/>
        <location filename="../src/strings/string_table.cpp" line="22"/>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../src/app/canvas.cpp" line="269"/>
        <location filename="../src/document/genogram.cpp" line="60"/>
        <location filename="../src/render/annotation_renderer.cpp" line="57"/>
        <location filename="../src/strings/string_table.cpp" line="23"/>
        <source>Untertitel</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <location filename="../src/app/canvas.cpp" line="271"/>
        <location filename="../src/document/genogram.cpp" line="62"/>
        <location filename="../src/render/annotation_renderer.cpp" line="59"/>
        <location filename="../src/strings/string_table.cpp" line="24"/>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <location filename="../src/document/genogram.cpp" line="83"/>
        <location filename="../src/strings/string_table.cpp" line="11"/>
        <source>Achtung:</source>
        <translation>Attention:</translation>
    </message>
    <message>
        <location filename="../src/app/canvas.cpp" line="270"/>
        <location filename="../src/render/annotation_renderer.cpp" line="58"/>
        <location filename="../src/strings/string_table.cpp" line="21"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../src/render/annotation_renderer.cpp" line="114"/>
        <source>Gezeichnet mit Kinscribe</source>
        <translation>Drawn with Kinscribe</translation>
    </message>
    <message>
        <location filename="../src/app/canvas.cpp" line="371"/>
        <location filename="../src/strings/string_table.cpp" line="13"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/app/canvas.cpp" line="372"/>
        <location filename="../src/strings/string_table.cpp" line="14"/>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="15"/>
        <source>Ändern...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="16"/>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="17"/>
        <source>und</source>
        <translation>And</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="18"/>
        <source>sind</source>
        <translation>Are</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="19"/>
        <source>Liniendicke:</source>
        <translation>Line Width:</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="20"/>
        <source>Linienfarbe...</source>
        <translation>Line Color...</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="25"/>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="26"/>
        <source>Es werden alle Blätter gedruckt, die in der Ansicht weiß erscheinen. Mit Hilfe der Maus können gezielt einzelne Blät- ter zum Ausdruck markiert werden.</source>
        <translation>Click on pages you would like to print!</translation>
    </message>
    <message>
        <location filename="../src/strings/string_table.cpp" line="27"/>
        <source>Hier klicken um auszuwählen!</source>
        <translation>Click here to select!</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <location filename="../src/app/main_window.cpp" line="110"/>
        <location filename="../src/strings/string_table.cpp" line="153"/>
        <source>Neues Genogramm</source>
        <translation>New Genogram</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="111"/>
        <location filename="../src/document/document_commands.cpp" line="194"/>
        <location filename="../src/strings/string_table.cpp" line="154"/>
        <source>Genogramm öffnen</source>
        <translation>Open Genogram</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="112"/>
        <location filename="../src/document/document_commands.cpp" line="214"/>
        <location filename="../src/strings/string_table.cpp" line="155"/>
        <source>Genogramm speichern</source>
        <translation>Save Genogram</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="113"/>
        <location filename="../src/strings/string_table.cpp" line="156"/>
        <source>Genogramm drucken</source>
        <translation>Print Genogram</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="115"/>
        <location filename="../src/strings/string_table.cpp" line="157"/>
        <source>Als Zentralfigur markieren</source>
        <translation>Mark as Index Person</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="116"/>
        <location filename="../src/strings/string_table.cpp" line="158"/>
        <source>Symbol nach Zeigstil</source>
        <translation>Zeigstil Symbol</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="118"/>
        <location filename="../src/strings/string_table.cpp" line="159"/>
        <source>Symbole vergrößern</source>
        <translation>Increase Symbol Size</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="119"/>
        <location filename="../src/strings/string_table.cpp" line="160"/>
        <source>Symbole verkleinern</source>
        <translation>Decrease Symbol Size</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="121"/>
        <location filename="../src/strings/string_table.cpp" line="161"/>
        <source>Ansicht zoomen</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="123"/>
        <location filename="../src/strings/string_table.cpp" line="162"/>
        <source>Layout bearbeiten</source>
        <translation>Edit Layout</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="124"/>
        <location filename="../src/strings/string_table.cpp" line="163"/>
        <source>Am Raster ausrichten</source>
        <translation>Align automatically</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="126"/>
        <location filename="../src/strings/string_table.cpp" line="164"/>
        <source>Partnerschaftslinie unterhalb der Personsymbole</source>
        <translation>Line Below Symbol</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="127"/>
        <location filename="../src/strings/string_table.cpp" line="165"/>
        <source>Partnerschaftslinie zwischen den Personsymbolen</source>
        <translation>Line Between Symbols</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="129"/>
        <location filename="../src/strings/string_table.cpp" line="166"/>
        <source>Kommentar hinzufügen</source>
        <translation>Add Comment</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="130"/>
        <location filename="../src/strings/string_table.cpp" line="167"/>
        <source>Linie zeichnen</source>
        <translation>Freehand Drawing</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="132"/>
        <location filename="../src/strings/string_table.cpp" line="168"/>
        <source>Linienfarbe</source>
        <translation>Line Color</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="133"/>
        <location filename="../src/strings/string_table.cpp" line="169"/>
        <source>Hintergrundfarbe</source>
        <translation>Fill Color</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.cpp" line="134"/>
        <location filename="../src/strings/string_table.cpp" line="170"/>
        <source>Liniendicke</source>
        <translation>Line Width</translation>
    </message>
</context>
<context>
    <name>ZoomList</name>
    <message>
        <location filename="../src/render/view_state.cpp" line="18"/>
        <location filename="../src/strings/string_table.cpp" line="36"/>
        <source>Seitenbreite</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <location filename="../src/render/view_state.cpp" line="19"/>
        <location filename="../src/strings/string_table.cpp" line="37"/>
        <source>Ganze Seite</source>
        <translation>One Page</translation>
    </message>
    <message>
        <location filename="../src/render/view_state.cpp" line="20"/>
        <location filename="../src/strings/string_table.cpp" line="38"/>
        <source>Drei Seiten</source>
        <translation>Three Pages</translation>
    </message>
    <message>
        <location filename="../src/render/view_state.cpp" line="21"/>
        <location filename="../src/strings/string_table.cpp" line="39"/>
        <source>Sechs Seiten</source>
        <translation>Six Pages</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Der Druckauftrag an den Drucker &quot;%1&quot; ist fehlgeschlagen und wurde abgebrochen.</source>
        <translation>The print job for the printer &quot;%1&quot; failed and was cancelled.</translation>
    </message>
    <message>
        <source>Der Drucker nimmt keinen Auftrag an.</source>
        <translation>The printer does not accept the job.</translation>
    </message>
    <message>
        <source>Eine neue Seite war nicht möglich.</source>
        <translation>A new page could not be started.</translation>
    </message>
    <message>
        <source>Seitenansicht</source>
        <translation>Print Preview</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Es werden alle Blätter gedruckt, die in der Ansicht weiß erscheinen. Mit Hilfe der Maus können gezielt einzelne Blätter zum Ausdruck markiert werden.</source>
        <translation>Click on pages you would like to print!</translation>
    </message>
    <message>
        <source>Hier klicken um auszuwählen!</source>
        <translation>Click to select!</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Rückgängig: %1</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen: %1</source>
        <translation>&amp;Redo: %1</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>ein neues Dokument</source>
        <translation>a new document</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Die Sicherungskopie von %1 vom %2 ist beschädigt und kann nicht wiederhergestellt werden.
Sie wurde unter %3 aufbewahrt.</source>
        <translation>The recovery copy of %1 from %2 is damaged and cannot be restored.
It has been kept at %3.</translation>
    </message>
    <message>
        <source>Kinscribe wurde nicht ordnungsgemäß beendet. Von %1 gibt es ungespeicherte Änderungen vom %2.

Möchten Sie sie wiederherstellen? (Nein verwirft sie.)</source>
        <translation>Kinscribe was not closed properly. There are unsaved changes to %1 from %2.

Do you want to restore them? (No discards them.)</translation>
    </message>
</context>
</TS>
