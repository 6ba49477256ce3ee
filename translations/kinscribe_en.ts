<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Das Editorfenster ist noch nicht verfügbar.</source>
        <translation>The editor window is not available yet.</translation>
    </message>
    <message>
        <source>Aufruf: kinscribe [Datei.kns | /D Datei.kns | /T Übergabedatei]
        kinscribe --dump DATEI            Dokument als JSON ausgeben
        kinscribe --convert EIN AUS        in die aktuelle Version umwandeln (EIN auch .ged)
        kinscribe --convert EIN.ged AUS.kns [--index XREF] [--generations O,U | --whole]
                                           Genogramm einer Person (Voreinstellung: die erste,
                                           2 Generationen nach oben und unten) oder die ganze Datei
        kinscribe --export AUS EIN         als .png, .pdf, .svg, .emf oder .ged ausgeben
                  [--legend]               .png, .svg, .emf: mit Legende unter der Zeichnung
        kinscribe --export AUS.pdf EIN --sheets 1,2,… [--paper A4|A3|Letter] [--landscape|--portrait]
                  [--legend]               Blätter als PDF-Seiten (ohne Drucker), mit Legende
        kinscribe --listing AUS.pdf EIN [--paper A4|A3|Letter]
                                           Daten zu Personen als PDF
        kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…]
                                           Blätter drucken (Voreinstellung: die mit Personen)
        kinscribe --encrypt EIN AUS --passphrase-file PDATEI
                                           Dokument verschlüsselt schreiben
        kinscribe --decrypt EIN AUS --passphrase-file PDATEI
                                           Dokument unverschlüsselt schreiben
        --passphrase-file PDATEI           Passphrase verschlüsselter Dokumente (erste Zeile)
        kinscribe --anonymise EIN AUS [--names initials|roles|numbers]
                  [--dates years|ages|none] [--keep-comments]
                                           anonymisierte Kopie für die Supervision schreiben
        kinscribe --lang de|en             Sprache der Meldungen
        kinscribe --help | --version
</source>
        <translation>Usage:  kinscribe [FILE.kns | /D FILE.kns | /T TRANSFER]
        kinscribe --dump FILE             print the document as JSON
        kinscribe --convert IN OUT         convert to the current version (IN may be .ged)
        kinscribe --convert IN.ged OUT.kns [--index XREF] [--generations U,D | --whole]
                                           genogram of one person (by default the first,
                                           2 generations up and down) or the whole file
        kinscribe --export OUT IN          write as .png, .pdf, .svg, .emf or .ged
                  [--legend]               .png, .svg, .emf: with a legend below the drawing
        kinscribe --export OUT.pdf IN --sheets 1,2,… [--paper A4|A3|Letter] [--landscape|--portrait]
                  [--legend]               sheets as PDF pages (no printer needed), with a legend
        kinscribe --listing OUT.pdf IN [--paper A4|A3|Letter]
                                           the persons&apos; data as PDF
        kinscribe --print FILE [--printer NAME] [--sheets 1,2,…]
                                           print sheets (by default those with persons)
        kinscribe --encrypt IN OUT --passphrase-file PFILE
                                           write the document encrypted
        kinscribe --decrypt IN OUT --passphrase-file PFILE
                                           write the document unencrypted
        --passphrase-file PFILE            passphrase of encrypted documents (first line)
        kinscribe --anonymise IN OUT [--names initials|roles|numbers]
                  [--dates years|ages|none] [--keep-comments]
                                           write an anonymised copy for supervision
        kinscribe --lang de|en             language of the messages
        kinscribe --help | --version
</translation>
    </message>
    <message>
        <source>Aufruf: kinscribe --export AUS.pdf EIN --sheets 1,2,… [--paper A4|A3|Letter] [--landscape|--portrait] [--legend]
        kinscribe --listing AUS.pdf EIN [--paper A4|A3|Letter]</source>
        <translation>Usage: kinscribe --export OUT.pdf IN --sheets 1,2,… [--paper A4|A3|Letter] [--landscape|--portrait] [--legend]
       kinscribe --listing OUT.pdf IN [--paper A4|A3|Letter]</translation>
    </message>
    <message>
        <source>Kein Blatt enthält eine Person; es wurde nichts geschrieben.</source>
        <translation>No sheet holds a person; nothing was written.</translation>
    </message>
    <message>
        <source>Das Bild ist zu groß.</source>
        <translation>The picture is too large.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geschrieben werden: %1</source>
        <translation>The file cannot be written: %1</translation>
    </message>
    <message>
        <source>Unbekanntes Ausgabeformat: %1</source>
        <translation>Unknown output format: %1</translation>
    </message>
    <message>
        <source>Aufruf: kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…]</source>
        <translation type="vanished">Usage: kinscribe --print FILE [--printer NAME] [--sheets 1,2,…]</translation>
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
    <message>
        <source>Rollen brauchen eine Zentralfigur: das Dokument hat keine.</source>
        <translation>Roles need an index person: the document has none.</translation>
    </message>
    <message>
        <source>%1 ist bereits verschlüsselt.</source>
        <translation>%1 is already encrypted.</translation>
    </message>
    <message>
        <source>%1 ist nicht verschlüsselt.</source>
        <translation>%1 is not encrypted.</translation>
    </message>
    <message>
        <source>--encrypt braucht mit --passphrase-file DATEI eine nicht leere Passphrase.</source>
        <translation>--encrypt needs a passphrase that is not empty, given with --passphrase-file FILE.</translation>
    </message>
    <message>
        <source>Aufruf: kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…] [--passphrase-file PDATEI]</source>
        <translation>Usage: kinscribe --print FILE [--printer NAME] [--sheets 1,2,…] [--passphrase-file PFILE]</translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <source>Eingabedialog: Kommentar</source>
        <translation>Input Dialog: Comment</translation>
    </message>
    <message>
        <source>ohne weißen Hintergrund (transparent)</source>
        <translation>Transparent Background</translation>
    </message>
    <message>
        <source>linksbündig</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <source>rechtsbündig</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <source>Schrift...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comments</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Daten ein-/ausblenden</source>
        <translation>Show/Hide Properties</translation>
    </message>
    <message>
        <source>Daten zur Person</source>
        <translation>Personal Properties</translation>
    </message>
    <message>
        <source>Daten zur Beziehung</source>
        <translation>Relationships</translation>
    </message>
    <message>
        <source>Daten zur Elternschaft</source>
        <translation>Parentage</translation>
    </message>
    <message>
        <source>Besonderheiten der Person</source>
        <translation>Additional Information</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First Names</translation>
    </message>
    <message>
        <source>Geburtsname</source>
        <translation>Birth Name</translation>
    </message>
    <message>
        <source>Geburts- und Sterbedatum</source>
        <translation>Date of Birth and Death</translation>
    </message>
    <message>
        <source>Bindung und Trennung</source>
        <translation>Partnerships/Separations</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Freie Kommentare</source>
        <translation>Additional Properties</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Gedcom-Datei importieren</source>
        <translation>Import GEDCOM file</translation>
    </message>
    <message>
        <source>Zentralfigur (Indexperson):</source>
        <translation>Index person:</translation>
    </message>
    <message>
        <source>Suchen …</source>
        <translation>Search …</translation>
    </message>
    <message>
        <source>Generationen nach oben:</source>
        <translation>Generations up:</translation>
    </message>
    <message>
        <source>Generationen nach unten:</source>
        <translation>Generations down:</translation>
    </message>
    <message>
        <source>die ganze Datei</source>
        <translation>the whole file</translation>
    </message>
    <message>
        <source>Pfeil zu </source>
        <translation type="vanished">Arrow to </translation>
    </message>
</context>
<context>
    <name>DocumentParser</name>
    <message>
        <source>Ungültige Anzahl von Datensätzen.</source>
        <translation>Invalid number of records.</translation>
    </message>
</context>
<context>
    <name>Encoding</name>
    <message>
        <source>Einlesen hinter Dateiende.</source>
        <translation>Read past the end of the file.</translation>
    </message>
    <message>
        <source>Ungültiger Datentyp %1.</source>
        <translation>Invalid data type %1.</translation>
    </message>
    <message>
        <source>Ungültige Punktliste.</source>
        <translation>Invalid point list.</translation>
    </message>
</context>
<context>
    <name>FilterDialog</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Von</source>
        <translation>From</translation>
    </message>
    <message>
        <source>sollen angezeigt werden:</source>
        <translation>to be displayed:</translation>
    </message>
    <message>
        <source>Vorfahren</source>
        <translation>Ancestors</translation>
    </message>
    <message>
        <source>Nachfahren</source>
        <translation>Descendants</translation>
    </message>
    <message>
        <source>Filter aufheben</source>
        <translation>Remove Filter</translation>
    </message>
    <message>
        <source>Alle Generationen</source>
        <translation>All generations</translation>
    </message>
    <message>
        <source>Keine Generation</source>
        <translation>No generations</translation>
    </message>
    <message>
        <source>Bis zur </source>
        <translation>Up to </translation>
    </message>
    <message>
        <source>. Generation</source>
        <translation>. generation</translation>
    </message>
    <message>
        <source>Hier klicken, um alle Personen einzublenden</source>
        <translation>Click here to include all personal symbols</translation>
    </message>
</context>
<context>
    <name>Fixed</name>
    <message>
        <source>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines neuen Genogramms deaktiviert.</source>
        <translation>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines neuen Genogramms deaktiviert.</translation>
    </message>
    <message>
        <source>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines anderen Genogramms deaktiviert.</source>
        <translation>Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die Funktion zum Öffnen eines anderen Genogramms deaktiviert.</translation>
    </message>
    <message>
        <source>Bitte Dokumentbezeichnung angeben:</source>
        <translation>Bitte Dokumentbezeichnung angeben:</translation>
    </message>
    <message>
        <source>Vorhandene Datei überschreiben?</source>
        <translation>Vorhandene Datei überschreiben?</translation>
    </message>
    <message>
        <source>Wählen Sie das Verzeichnis:</source>
        <translation>Wählen Sie das Verzeichnis:</translation>
    </message>
    <message>
        <source>Die Datei wird aktuell von einem anderen Benutzer verwendet und kann daher nicht erneut geöffnet werden.</source>
        <translation>Die Datei wird aktuell von einem anderen Benutzer verwendet und kann daher nicht erneut geöffnet werden.</translation>
    </message>
    <message>
        <source>Die Datei unter dem angegebenen Namen wird momentan von einem anderen Benutzer verwendet. Bitte speichern Sie die Datei unter einem anderen Namen.</source>
        <translation>Die Datei unter dem angegebenen Namen wird momentan von einem anderen Benutzer verwendet. Bitte speichern Sie die Datei unter einem anderen Namen.</translation>
    </message>
    <message>
        <source>Der eingetragene Wert muss eine Zahl zwischen 1 und 4 sein.</source>
        <translation>Der eingetragene Wert muss eine Zahl zwischen 1 und 4 sein.</translation>
    </message>
    <message>
        <source>Fehler </source>
        <translation>Fehler </translation>
    </message>
    <message>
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
        <source>\kins.hlp</source>
        <translation>\kinsengl.hlp</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Eigenschaften des Beziehungspfeils (Voreinstellung)</source>
        <translation>Relationship Arrow Properties (Default)</translation>
    </message>
    <message>
        <source>Autoformat...</source>
        <translation>Autoformat...</translation>
    </message>
    <message>
        <source>Pfeilfarbe...</source>
        <translation>Arrow Color...</translation>
    </message>
    <message>
        <source>Pfeildicke:</source>
        <translation>Arrow Width:</translation>
    </message>
    <message>
        <source>Daten zur Elternschaft</source>
        <translation>Parentage Properties</translation>
    </message>
    <message>
        <source>Schrift...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Eigenschaften der Kindschaftslinie (Voreinstellung)</source>
        <translation>Child Line Properties (Default)</translation>
    </message>
    <message>
        <source>Linienfarbe...</source>
        <translation>Line Color...</translation>
    </message>
    <message>
        <source>Liniendicke:</source>
        <translation>Line Width:</translation>
    </message>
    <message>
        <source>Daten zur Partnerschaft</source>
        <translation>Partnership Properties</translation>
    </message>
    <message>
        <source>nur Jahreszahlen anzeigen</source>
        <comment>partnership dates</comment>
        <translation>Show Years Only</translation>
    </message>
    <message>
        <source>Eigenschaften der Partnerschaftslinie (Voreinstellung)</source>
        <translation>Partnership Line Properties (Default)</translation>
    </message>
    <message>
        <source>Partnerschaftslinie ausrichten</source>
        <translation>Partnership Line Placement</translation>
    </message>
    <message>
        <source>zwischen den Personsymbolen</source>
        <translation>between the symbols</translation>
    </message>
    <message>
        <source>unterhalb der Personsymbole</source>
        <translation>below the symbols</translation>
    </message>
    <message>
        <source>Bild ausrichten (Voreinstellung)</source>
        <translation>Picture Placement (Default)</translation>
    </message>
    <message>
        <source>links vom Symbol</source>
        <translation>left of the symbol</translation>
    </message>
    <message>
        <source>anstelle des Symbols</source>
        <translation>instead of the symbol</translation>
    </message>
    <message>
        <source>rechts vom Symbol</source>
        <translation>right of the symbol</translation>
    </message>
    <message>
        <source>Bild auf Symbolgröße verkleinern</source>
        <translation>Reduce Picture to Symbol Size</translation>
    </message>
    <message>
        <source>Symboleigenschaften (Voreinstellung)</source>
        <translation>Symbol Properties (Default)</translation>
    </message>
    <message>
        <source>Rahmen...</source>
        <translation>Frame...</translation>
    </message>
    <message>
        <source>Fläche...</source>
        <translation>Fill...</translation>
    </message>
    <message>
        <source>Fläche 2</source>
        <translation>Fill 2</translation>
    </message>
    <message>
        <source>nur rechteckige Symbole verwenden</source>
        <translation>Use Rectangular Symbols Only</translation>
    </message>
    <message>
        <source>Rahmendicke:</source>
        <translation>Frame Width:</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Rasterabstand:</source>
        <comment>display</comment>
        <translation>Display Spacing</translation>
    </message>
    <message>
        <source>Geburts- und Sterbedatum</source>
        <translation>Dates of Birth and Death</translation>
    </message>
    <message>
        <source>Symbole von Verstorbenen durchkreuzt anzeigen</source>
        <translation>Cross Out Symbols of the Deceased</translation>
    </message>
    <message>
        <source>nur Jahreszahlen anzeigen</source>
        <comment>person dates</comment>
        <translation>Year Placement</translation>
    </message>
    <message>
        <source>oberhalb</source>
        <translation>above</translation>
    </message>
    <message>
        <source>unterhalb</source>
        <translation>below</translation>
    </message>
    <message>
        <source>im Symbol</source>
        <translation>in the symbol</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First Name Placement</translation>
    </message>
    <message>
        <source>Familienname</source>
        <translation>Surname Placement</translation>
    </message>
    <message>
        <source>Geburtsname</source>
        <translation>Birth Name Placement</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Alter in Jahren</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>nicht anzeigen</source>
        <translation>do not show</translation>
    </message>
    <message>
        <source>im Symbol anzeigen</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Besonderheiten der Personen</source>
        <translation>Special Features of the Persons</translation>
    </message>
    <message>
        <source>Besonderheiten im Blocksatz anordnen</source>
        <translation>Justify Special Features</translation>
    </message>
    <message>
        <source>Bezeichnung:</source>
        <translation>Label:</translation>
    </message>
    <message>
        <source>Text/Abkürzung:</source>
        <translation>Text/Abbreviation:</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Change Display Spacing</translation>
    </message>
    <message>
        <source>Am Raster ausrichten</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Rasterabstand:</source>
        <comment>grid tab</comment>
        <translation>Spacing Units</translation>
    </message>
    <message>
        <source>Personen (Namen und Daten)</source>
        <translation>Persons (Names and Dates)</translation>
    </message>
    <message>
        <source>Personen (Besonderheiten)</source>
        <translation>Persons (Special Features)</translation>
    </message>
    <message>
        <source>Personen (Allgemein)</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Beziehungen</source>
        <translation>Partnerships</translation>
    </message>
    <message>
        <source>Elternschaften</source>
        <translation>Parentages</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie alle Beziehungspfeile mit den aktuellen Werten formatieren wollen?</source>
        <translation>Do you want the relationship line set to the currently saved values?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie alle Kindschaftslinien mit den aktuellen Werten formatieren wollen?</source>
        <translation>Do you want the child line set to the currently saved values?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie alle Partnerschaftslinien mit den aktuellen Werten formatieren wollen?</source>
        <translation>Do you want the partnership line set to the currently saved values?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie alle Personsymbole mit den aktuellen Farbwerten formatieren wollen?</source>
        <translation>Do you want the symbols set to the currently saved values?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie alle Linien (Haushaltszugehörigkeiten) mit den aktuellen Farbwerten formatieren wollen?</source>
        <translation>Do you want all lines set to the currently saved values?</translation>
    </message>
    <message>
        <source>Linieneigenschaften (Haushaltszugehörigkeiten)</source>
        <translation>Freehand Line style</translation>
    </message>
</context>
<context>
    <name>LayoutPreview</name>
    <message>
        <source>03.12.1920</source>
        <translation>03/12/1920</translation>
    </message>
    <message>
        <source>07.08.1986</source>
        <translation>07/08/1986</translation>
    </message>
    <message>
        <source>01.11.1922</source>
        <translation>01/11/1922</translation>
    </message>
    <message>
        <source>3.12.1940</source>
        <translation>3/12/1940</translation>
    </message>
</context>
<context>
    <name>LineDialog</name>
    <message>
        <source>gestrichelte Linie</source>
        <translation>Dashed Line</translation>
    </message>
    <message>
        <source>Eingabedialog: Linie</source>
        <translation>Input Dialog: Line</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Kinscribe – Handbuch</source>
        <translation>Kinscribe – Manual</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&amp;Weitersuchen</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message>
        <source>Suchen:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Nicht gefunden</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>Legende</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Mann</source>
        <translation>Man</translation>
    </message>
    <message>
        <source>Frau</source>
        <translation>Woman</translation>
    </message>
    <message>
        <source>Schwangerschaft</source>
        <translation>Pregnancy</translation>
    </message>
    <message>
        <source>verstorben</source>
        <translation>deceased</translation>
    </message>
    <message>
        <source>verheiratet</source>
        <translation>married</translation>
    </message>
    <message>
        <source>befreundet</source>
        <translation>partners</translation>
    </message>
    <message>
        <source>getrennt</source>
        <translation>separated</translation>
    </message>
    <message>
        <source>geschieden</source>
        <translation>divorced</translation>
    </message>
    <message>
        <source>Pflegekind</source>
        <translation>foster child</translation>
    </message>
    <message>
        <source>Adoptivkind</source>
        <translation>adopted child</translation>
    </message>
    <message>
        <source>zweieiige Zwillinge</source>
        <translation>fraternal twins</translation>
    </message>
    <message>
        <source>eineiige Zwillinge</source>
        <translation>identical twins</translation>
    </message>
    <message>
        <source>Beziehung</source>
        <translation>relationship</translation>
    </message>
    <message>
        <source>enge Beziehung</source>
        <translation>close relationship</translation>
    </message>
    <message>
        <source>sehr enge Beziehung</source>
        <translation>very close relationship</translation>
    </message>
    <message>
        <source>distanziert</source>
        <translation>distant</translation>
    </message>
    <message>
        <source>konfliktreich</source>
        <translation>conflictual</translation>
    </message>
    <message>
        <source>gestört (unterbrochen)</source>
        <translation>disturbed (broken)</translation>
    </message>
    <message>
        <source>verdeckt oder vermutet</source>
        <translation>hidden or presumed</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Öffnen...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Exportieren</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>&amp;Gedcom-Datei...</source>
        <translation>&amp;Gedcom-Datei...</translation>
    </message>
    <message>
        <source>&amp;Metafile (Grafik)...</source>
        <translation>&amp;Metafile (Grafik)...</translation>
    </message>
    <message>
        <source>&amp;PDF-Dokument...</source>
        <translation>&amp;PDF Document...</translation>
    </message>
    <message>
        <source>&amp;Daten zu Personen als PDF...</source>
        <translation>Person &amp;Data as PDF...</translation>
    </message>
    <message>
        <source>&amp;Drucken...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Daten zu Personen drucken</source>
        <translation>Print Personal Properties</translation>
    </message>
    <message>
        <source>&amp;Seite ausrichten</source>
        <translation>Page &amp;Orientation</translation>
    </message>
    <message>
        <source>&amp;Hochformat</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>&amp;Querformat</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <source>Drucker &amp;einrichten...</source>
        <translation>Printer &amp;Setup...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Person &amp;einfügen...</source>
        <translation>&amp;Insert Person...</translation>
    </message>
    <message>
        <source>Kommentar &amp;einfügen...</source>
        <translation>&amp;Insert Comment...</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>&amp;Titel</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>&amp;Untertitel</source>
        <translation>&amp;Subtitle</translation>
    </message>
    <message>
        <source>&amp;Datum</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <source>&amp;Autor</source>
        <translation>&amp;Author</translation>
    </message>
    <message>
        <source>Als &amp;Zentralfigur markieren</source>
        <translation>&amp;Mark as Index Person</translation>
    </message>
    <message>
        <source>In den &amp;Vordergrund</source>
        <translation>&amp;Bring to Front</translation>
    </message>
    <message>
        <source>In den &amp;Hintergrund</source>
        <translation>&amp;Send to Back</translation>
    </message>
    <message>
        <source>Symbole ver&amp;größern     &gt;</source>
        <translation>&amp;Increase Symbol Size</translation>
    </message>
    <message>
        <source>Symbole ver&amp;kleinern     &lt;</source>
        <translation>&amp;Decrease Symbol Size</translation>
    </message>
    <message>
        <source>Schrift vergrößern</source>
        <translation>&amp;Increase Font Size</translation>
    </message>
    <message>
        <source>Schrift verkleinern</source>
        <translation>&amp;Decrease Font Size</translation>
    </message>
    <message>
        <source>&amp;Alles auswählen</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <source>A&amp;nordnen</source>
        <translation>A&amp;rrange</translation>
    </message>
    <message>
        <source>Anordnen</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Daten ein-/ausblenden...</source>
        <translation>&amp;Show/Hide Properties</translation>
    </message>
    <message>
        <source>&amp;Beziehungspfeile</source>
        <translation>Relationship Arrows</translation>
    </message>
    <message>
        <source>Pfeile und Beziehungen anzeigen</source>
        <translation>Show Partnerships and Arrows</translation>
    </message>
    <message>
        <source>Pfeile anzeigen, Beziehungen abgeblendet</source>
        <translation>Show Arrows, Partnerships grayed-out</translation>
    </message>
    <message>
        <source>Nur Pfeile anzeigen</source>
        <translation>Show Arrows Only</translation>
    </message>
    <message>
        <source>Nur Beziehungen anzeigen</source>
        <translation>Show Partnerships Only</translation>
    </message>
    <message>
        <source>B&amp;ilder</source>
        <translation>&amp;Pictures</translation>
    </message>
    <message>
        <source>&amp;Bilder anzeigen</source>
        <translation>Show &amp;Pictures</translation>
    </message>
    <message>
        <source>&amp;Rahmen anzeigen</source>
        <translation>Show &amp;Frames</translation>
    </message>
    <message>
        <source>&amp;Nicht anzeigen</source>
        <translation>&amp;Hide Pictures</translation>
    </message>
    <message>
        <source>&amp;Hinweis auf weitere Infos</source>
        <translation>&amp;Additional Comments</translation>
    </message>
    <message>
        <source>&amp;Zentrieren</source>
        <translation>&amp;Center</translation>
    </message>
    <message>
        <source>Z&amp;oom...</source>
        <translation>&amp;Zoom...</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Titelschriftart...</source>
        <translation>&amp;Title Font...</translation>
    </message>
    <message>
        <source>&amp;Autofilter...</source>
        <translation>&amp;Auto-Filter...</translation>
    </message>
    <message>
        <source>Layout &amp;bearbeiten...</source>
        <translation>&amp;Edit Layout...</translation>
    </message>
    <message>
        <source>Layout &amp;speichern</source>
        <translation>&amp;Save Layout</translation>
    </message>
    <message>
        <source>Layout &amp;wiederherstellen</source>
        <translation>&amp;Apply Saved Layout</translation>
    </message>
    <message>
        <source>Nur verfügbar, wenn das Programm mit einer Adresse gebaut wurde.</source>
        <translation>Only available when the program was built with an address.</translation>
    </message>
    <message>
        <source>&amp;Legende drucken</source>
        <translation>Print &amp;Legend</translation>
    </message>
    <message>
        <source>Legende in der &amp;Ecke</source>
        <translation>Legend in the &amp;Corner</translation>
    </message>
    <message>
        <source>oben &amp;links</source>
        <translation>top &amp;left</translation>
    </message>
    <message>
        <source>oben &amp;rechts</source>
        <translation>top &amp;right</translation>
    </message>
    <message>
        <source>&amp;unten links</source>
        <translation>&amp;bottom left</translation>
    </message>
    <message>
        <source>u&amp;nten rechts</source>
        <translation>b&amp;ottom right</translation>
    </message>
    <message>
        <source>&amp;Passwort...</source>
        <translation>&amp;Password...</translation>
    </message>
    <message>
        <source>Sprache...</source>
        <translation>&amp;Language...</translation>
    </message>
    <message>
        <source>&amp;Kopieren und Einfügen</source>
        <translation>&amp;Kopieren und Einfügen</translation>
    </message>
    <message>
        <source>&amp;Standardverzeichnis</source>
        <translation>&amp;Standardverzeichnis</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Hand&amp;buch...</source>
        <translation>Hand&amp;buch...</translation>
    </message>
    <message>
        <source>&amp;Mail schicken...</source>
        <translation>&amp;Write E-mail...</translation>
    </message>
    <message>
        <source>&amp;Homepage anwählen...</source>
        <translation>&amp;Goto Homepage...</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Seitenansicht...</source>
        <translation>Print Pre&amp;view...</translation>
    </message>
    <message>
        <source>&amp;Importieren</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>&amp;Verschlüsseln...</source>
        <translation>&amp;Encrypt...</translation>
    </message>
    <message>
        <source>&amp;Anonymisierte Kopie...</source>
        <translation>&amp;Anonymised copy...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Zeile %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>... und %1 weitere</source>
        <translation>... %1 more</translation>
    </message>
    <message>
        <source>Person ohne Kennzeichen</source>
        <translation>individual without identifier</translation>
    </message>
    <message>
        <source>zweite Person %1</source>
        <translation>second individual %1</translation>
    </message>
    <message>
        <source>Familie ohne Kennzeichen</source>
        <translation>family without identifier</translation>
    </message>
    <message>
        <source>zweite Familie %1</source>
        <translation>second family %1</translation>
    </message>
    <message>
        <source>%1: unbekannte Familie %2</source>
        <translation>%1: unknown family %2</translation>
    </message>
    <message>
        <source>keine GEDCOM-Zeile</source>
        <translation>not a GEDCOM line</translation>
    </message>
    <message>
        <source>fehlerhaftes Kennzeichen</source>
        <translation>bad identifier</translation>
    </message>
    <message>
        <source>Zeile ohne Kennung</source>
        <translation>line without tag</translation>
    </message>
    <message>
        <source>Stufe %1 an falscher Stelle</source>
        <translation>level %1 out of place</translation>
    </message>
    <message>
        <source>unbekannte Notiz %1</source>
        <translation>unknown note %1</translation>
    </message>
    <message>
        <source>unbekannte Person %1</source>
        <translation>unknown person %1</translation>
    </message>
    <message>
        <source>zweiter Partner %1</source>
        <translation>second partner %1</translation>
    </message>
    <message>
        <source>Kind %1 doppelt genannt</source>
        <translation>child %1 named twice</translation>
    </message>
    <message>
        <source>%1: Elternteil als eigenes Kind genannt</source>
        <translation>%1: parent listed as own child</translation>
    </message>
    <message>
        <source>Kind %1 ohne eigenen Datensatz, ohne Namen übernommen</source>
        <translation>child %1 without a record of its own, taken without a name</translation>
    </message>
    <message>
        <source>%1: mehr als %2 Personen</source>
        <translation>%1: more than %2 persons</translation>
    </message>
    <message>
        <source>%1: Familie ohne Mitglieder</source>
        <translation>%1: family without members</translation>
    </message>
    <message>
        <source>%1: Familie aus einer Person</source>
        <translation>%1: family of one person</translation>
    </message>
    <message>
        <source>%1: mehr als %2 Partnerschaften</source>
        <translation>%1: more than %2 partnerships</translation>
    </message>
    <message>
        <source>%1: mehr als %2 Kinderlinien</source>
        <translation>%1: more than %2 child lines</translation>
    </message>
    <message>
        <source>Die Zeichnung ist auch mit den kleinsten Symbolen größer als die sechs Blätter.</source>
        <translation>The drawing is larger than the six sheets even with the smallest symbols.</translation>
    </message>
    <message>
        <source>Die Person %1 steht nicht in der Datei.</source>
        <translation>The person %1 is not in the file.</translation>
    </message>
    <message>
        <source>Die Objekte in der Zwischenablage sind beschädigt und wurden nicht eingefügt.</source>
        <translation>The objects on the clipboard are damaged and were not inserted.</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie die ausgewählte Person löschen möchten?</source>
        <translation>Do you really want to delete the selected person?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie die ausgewählte Partnerschaft löschen möchten?</source>
        <translation>Do you really want to delete the selected relationship?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie die ausgewählte Elternschaft löschen möchten?</source>
        <translation>Do you really want to delete the selected parentage?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie den ausgewählten Kommentar löschen möchten?</source>
        <translation>Do you really want to delete the selected comments?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie die ausgewählte Linie löschen möchten?</source>
        <translation>Do you really want to delete the selected line?</translation>
    </message>
    <message>
        <source>Sind Sie sicher, daß Sie die ausgewählte Objekte löschen möchten?</source>
        <translation>Do you really want to delete the selected object?</translation>
    </message>
    <message>
        <source>Personen</source>
        <translation>persons</translation>
    </message>
    <message>
        <source>Partnerschaften</source>
        <translation>partnerships</translation>
    </message>
    <message>
        <source>Elternschaften</source>
        <translation>parentages</translation>
    </message>
    <message>
        <source>Kommentare</source>
        <translation>comments</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Ein Genogramm kann höchstens %1 %2 enthalten. Das Objekt wurde nicht hinzugefügt.</source>
        <translation>A genogram can hold at most %1 %2. The object was not added.</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname oder Datei nicht gefunden.</source>
        <translation>Invalid Filename or File not found.</translation>
    </message>
    <message>
        <source>Ungültiges Dateiformat oder falsche Programmversion.</source>
        <translation>Invalid file format or invalid version.</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Datei. Vorgang wurde abgebrochen.</source>
        <translation>Cannot open file. Process Aborted.</translation>
    </message>
    <message>
        <source>Der Speichervorgang wurde abgebrochen.</source>
        <translation>Cannot save document.</translation>
    </message>
    <message>
        <source>Fehler beim Anlegen der temporären Datei.</source>
        <translation>Cannot produce a temporary file.</translation>
    </message>
    <message>
        <source>Die zu öffnende Datei wurde mit einer neueren Version des Programms erstellt</source>
        <translation>The file you want to open was produced by a more recent version of this program.</translation>
    </message>
    <message>
        <source>Zur Bearbeitung dieser Datei müssen Sie sich diese Version des Programms besorgen.</source>
        <translation>If you want to edit this file you must first upgrade this program.</translation>
    </message>
    <message>
        <source>Sie haben eine Filteroption gewählt. Dies führt dazu, daß nur die ausgewählten Daten gespeichert werden. Möchten Sie den Speichervorgang fortsetzen?</source>
        <translation>A filter is active, therefore only the selected data will be saved. Do you want to continue saving?</translation>
    </message>
    <message>
        <source>Sie können nur dann einen Filter anwenden, wenn Sie zuvor eine Person als Zentralfigur markiert haben.</source>
        <translation>You can only use a filter if an Index Person has been marked.</translation>
    </message>
    <message>
        <source>Klicken Sie dazu mit der linken Maustaste auf eine Person, so daß diese grau unterlegt erscheint, und wählen Sie dann aus dem Menü &apos;Bearbeiten&apos; den Eintrag &apos;Als Zentralfigur markieren&apos;.</source>
        <translation>Choose a person by using the left key of your mouse. This person will be set to grey color, then choose from the menu Edit ‚Mark as Index Person&apos;.</translation>
    </message>
    <message>
        <source>Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*</source>
        <translation>Genogram-Files (*.kns)|*.kns|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Gedcom-Dateien (*.ged)|*.ged|Alle Dateien (*.*)|*.*</source>
        <translation>Gedcom-Files (*.ged)|*.ged|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Metafile-Dateien (*.emf)|*.emf|Alle Dateien (*.*)|*.*</source>
        <translation>Meta-Files (*.emf)|*.emf|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source>PDF-Dokumente (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*</source>
        <translation>PDF Documents (*.pdf)|*.pdf|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source> wurde geändert.</source>
        <translation> was changed.</translation>
    </message>
    <message>
        <source>Möchten Sie die Änderungen speichern?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Ungültige Anzahl von Datensätzen.</source>
        <translation>Invalid number of records.</translation>
    </message>
    <message>
        <source>%1 Text(e) war(en) länger, als ein Feld fasst (%2 Bytes), und wurde(n) gekürzt.</source>
        <translation>%1 text(s) longer than a field holds (%2 bytes) had to be shortened.</translation>
    </message>
    <message>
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
        <translation type="vanished">Choose the index person</translation>
    </message>
    <message>
        <source>Von welcher Person aus sollen die Generationen angeordnet werden?</source>
        <translation type="vanished">From which person are the generations to be laid out?</translation>
    </message>
</context>
<context>
    <name>ParenthoodDialog</name>
    <message>
        <source>Eingabedialog: Elternschaft</source>
        <translation>Input Dialog: Parentage</translation>
    </message>
    <message>
        <source>Daten zur Elternschaft</source>
        <translation>Parentage Information</translation>
    </message>
    <message>
        <source>... leibliche Eltern...</source>
        <translation>...parents...</translation>
    </message>
    <message>
        <source>... Pflegeeltern...</source>
        <translation>...foster parents...</translation>
    </message>
    <message>
        <source>... Adoptiveltern...</source>
        <translation>...adopting parents...</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Linieneigenschaften</source>
        <translation>Line Format</translation>
    </message>
    <message>
        <source>von:</source>
        <translation>of:</translation>
    </message>
</context>
<context>
    <name>PartnershipDialog</name>
    <message>
        <source>Pfeil zu </source>
        <translation>Arrow to </translation>
    </message>
    <message>
        <source>Eingabedialog: Partnerschaft und Beziehung</source>
        <translation>Partnership and Relationship</translation>
    </message>
    <message>
        <source>Partnerschaft</source>
        <translation>Partnership</translation>
    </message>
    <message>
        <source>Beziehungspfeil</source>
        <translation>Relationsship Arrow</translation>
    </message>
    <message>
        <source>... befreundet</source>
        <translation>... befriended</translation>
    </message>
    <message>
        <source>... verheiratet</source>
        <translation>... married</translation>
    </message>
    <message>
        <source>... getrennt</source>
        <translation>... separated</translation>
    </message>
    <message>
        <source>... geschieden</source>
        <translation>... divorced</translation>
    </message>
    <message>
        <source>Anzahl der Linien:</source>
        <translation>Number of Lines:</translation>
    </message>
    <message>
        <source>gestört (unterbrochen)</source>
        <translation>Severed Relationship</translation>
    </message>
    <message>
        <source>teilweise</source>
        <translation>Partially</translation>
    </message>
    <message>
        <source>vollständig</source>
        <translation>Completely</translation>
    </message>
    <message>
        <source>verdeckt/vermutet (Kreis)</source>
        <translation>Concealed/Suspected (circle)</translation>
    </message>
    <message>
        <source>Kinder andeuten:</source>
        <translation>Number of Children:</translation>
    </message>
    <message>
        <source>Zweieiige Zwillinge</source>
        <translation>Twins</translation>
    </message>
    <message>
        <source>Eineiige Zwillinge</source>
        <translation>Identical Twins</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>seit:</source>
        <translation>Since:</translation>
    </message>
    <message>
        <source>distanziert (gepunktet)</source>
        <translation>Distant (dashed)</translation>
    </message>
    <message>
        <source>konflikthaft (gezackt)</source>
        <translation>Hostile (jagged)</translation>
    </message>
    <message>
        <source>Kommentar:</source>
        <translation>Comments</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Altes Passwort:</source>
        <translation>Old Password:</translation>
    </message>
    <message>
        <source>Das neue Passwort ist nicht eindeutig.</source>
        <translation>The password you entered is not valid.</translation>
    </message>
    <message>
        <source>Ungültiges Passwort.</source>
        <translation>Invalid Password</translation>
    </message>
    <message>
        <source>Neues Passwort:</source>
        <translation>New Password:</translation>
    </message>
    <message>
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
        <source>? (Raute, Geschlecht unbekannt)</source>
        <translation>? (diamond, sex unknown)</translation>
    </message>
    <message>
        <source>Eingabedialog: Person</source>
        <translation>Personal Properties</translation>
    </message>
    <message>
        <source>Daten zur Person</source>
        <translation>Names and Dates</translation>
    </message>
    <message>
        <source>Besonderheiten der Person</source>
        <translation>Special Features</translation>
    </message>
    <message>
        <source>Bild</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Piktogramme</source>
        <translation>Pictograms</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Symboleigenschaften</source>
        <translation>Symbol Properties</translation>
    </message>
    <message>
        <source>Geschlecht (Symbol)</source>
        <translation>Gender (Symbol)</translation>
    </message>
    <message>
        <source>Weitere Informationen...</source>
        <translation>Additional Comments...</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Nase (nach Zeigstil)</source>
        <translation>Nose (like Zeigstil)</translation>
    </message>
    <message>
        <source>Farbe...</source>
        <translation>Color...</translation>
    </message>
    <message>
        <source>Weitere Eigenschaften</source>
        <translation>Further Properties</translation>
    </message>
    <message>
        <source>Familienname:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation>First Name:</translation>
    </message>
    <message>
        <source>Geburtsname:</source>
        <translation>Birth Name:</translation>
    </message>
    <message>
        <source>Geboren:</source>
        <translation>Born:</translation>
    </message>
    <message>
        <source>Gestorben:</source>
        <translation>Died:</translation>
    </message>
    <message>
        <source>(kein Symbol)</source>
        <translation>(No Symbol)</translation>
    </message>
    <message>
        <source>m (Quadrat)</source>
        <translation>M (Square)</translation>
    </message>
    <message>
        <source>w (Kreis)</source>
        <translation>F (Circle)</translation>
    </message>
    <message>
        <source>relative Größe des Personsymbols</source>
        <translation>relative size of the person symbol</translation>
    </message>
    <message>
        <source>Bild ein-/ausblenden</source>
        <translation>Show/hide picture</translation>
    </message>
    <message>
        <source>relative Größe des Bildes</source>
        <translation>relative size of the picture</translation>
    </message>
    <message>
        <source>Bilddatei öffnen</source>
        <translation>Open Picture File</translation>
    </message>
    <message>
        <source>durchkreuzt</source>
        <translation>Dead (Crossed Out)</translation>
    </message>
    <message>
        <source>Größe:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Bild ausrichten:</source>
        <translation>Align Picture:</translation>
    </message>
    <message>
        <source>Einfügen...</source>
        <translation>Insert...</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>mittig</source>
        <translation>centre</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Rahmendicke:</source>
        <translation>Frame Width:</translation>
    </message>
    <message>
        <source>Rahmen...</source>
        <translation>Frame...</translation>
    </message>
    <message>
        <source>Fläche...</source>
        <translation>Fill...</translation>
    </message>
    <message>
        <source>Name ein-/ausblenden</source>
        <translation>Show/Hide Name</translation>
    </message>
    <message>
        <source>Besonderheit ein-/ausblenden</source>
        <translation>Show/Hide Feature</translation>
    </message>
    <message>
        <source>Ausblenden...</source>
        <translation>Done...</translation>
    </message>
    <message>
        <source>Dreieck</source>
        <translation>Unborn Child (Triangle)</translation>
    </message>
    <message>
        <source>Mann</source>
        <translation>Man</translation>
    </message>
    <message>
        <source>Frau</source>
        <translation>Woman</translation>
    </message>
    <message>
        <source>Schw.- schaft</source>
        <translation>Preg- nancy</translation>
    </message>
    <message>
        <source>Fehl- geburt</source>
        <translation>Mis- carriage</translation>
    </message>
    <message>
        <source>Abtrei- bung</source>
        <translation>Abortion</translation>
    </message>
    <message>
        <source>Tod- geburt</source>
        <translation>Dead</translation>
    </message>
    <message>
        <source>Daten</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Bild-Dateien (*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf)|*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf|Alle Dateien (*.*)|*.*</source>
        <translation>Picture Files (*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf)|*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf|All Files (*.*)|*.*</translation>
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
    <name>PrintPreviewDialog</name>
    <message>
        <source>Seitenansicht</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Seitenbreite</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Vorherige Seite</source>
        <translation>Previous Page</translation>
    </message>
    <message>
        <source>Nächste Seite</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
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
        <source> - Daten</source>
        <translation> - data</translation>
    </message>
    <message>
        <source>Seitenansicht</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Es ist kein Drucker eingerichtet.</source>
        <translation>No printer is installed.</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Name:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation>First Names:</translation>
    </message>
    <message>
        <source>Geburtsname:</source>
        <translation>Birth Name:</translation>
    </message>
    <message>
        <source>Bild:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>Geschl.:</source>
        <translation>Sex:</translation>
    </message>
    <message>
        <source>geb.:</source>
        <translation>Born:</translation>
    </message>
    <message>
        <source>gest.:</source>
        <translation>Died:</translation>
    </message>
    <message>
        <source>männlich</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>weiblich</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>(kein Symbol)</source>
        <translation>(No Symbol)</translation>
    </message>
    <message>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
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
    <message>
        <source>Die Sicherungskopie vom %1</source>
        <translation>The recovery copy of %1</translation>
    </message>
    <message>
        <source>ein verschlüsseltes Dokument</source>
        <translation>an encrypted document</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Neues Dokument</source>
        <translation>New Document</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Untertitel</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Achtung:</source>
        <translation>Attention:</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Gezeichnet mit Kinscribe</source>
        <translation>Drawn with Kinscribe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ändern...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>und</source>
        <translation>And</translation>
    </message>
    <message>
        <source>sind</source>
        <translation>Are</translation>
    </message>
    <message>
        <source>Liniendicke:</source>
        <translation>Line Width:</translation>
    </message>
    <message>
        <source>Linienfarbe...</source>
        <translation>Line Color...</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Es werden alle Blätter gedruckt, die in der Ansicht weiß erscheinen. Mit Hilfe der Maus können gezielt einzelne Blät- ter zum Ausdruck markiert werden.</source>
        <translation>Click on pages you would like to print!</translation>
    </message>
    <message>
        <source>Hier klicken um auszuwählen!</source>
        <translation>Click here to select!</translation>
    </message>
    <message>
        <source>Der Text ist zu lang: ein Feld fasst höchstens %1 Zeichen, und ein Zeichen außerhalb der westeuropäischen Schrift zählt dabei mehrfach.</source>
        <translation>The text is too long: a field holds at most %1 characters, and a character outside the Western European script counts several times.</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Neues Genogramm</source>
        <translation>New Genogram</translation>
    </message>
    <message>
        <source>Genogramm öffnen</source>
        <translation>Open Genogram</translation>
    </message>
    <message>
        <source>Genogramm speichern</source>
        <translation>Save Genogram</translation>
    </message>
    <message>
        <source>Genogramm drucken</source>
        <translation>Print Genogram</translation>
    </message>
    <message>
        <source>Als Zentralfigur markieren</source>
        <translation>Mark as Index Person</translation>
    </message>
    <message>
        <source>Symbol nach Zeigstil</source>
        <translation>Zeigstil Symbol</translation>
    </message>
    <message>
        <source>Symbole vergrößern</source>
        <translation>Increase Symbol Size</translation>
    </message>
    <message>
        <source>Symbole verkleinern</source>
        <translation>Decrease Symbol Size</translation>
    </message>
    <message>
        <source>Ansicht zoomen</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Layout bearbeiten</source>
        <translation>Edit Layout</translation>
    </message>
    <message>
        <source>Am Raster ausrichten</source>
        <translation>Align automatically</translation>
    </message>
    <message>
        <source>Partnerschaftslinie unterhalb der Personsymbole</source>
        <translation>Line Below Symbol</translation>
    </message>
    <message>
        <source>Partnerschaftslinie zwischen den Personsymbolen</source>
        <translation>Line Between Symbols</translation>
    </message>
    <message>
        <source>Kommentar hinzufügen</source>
        <translation>Add Comment</translation>
    </message>
    <message>
        <source>Linie zeichnen</source>
        <translation>Freehand Drawing</translation>
    </message>
    <message>
        <source>Linienfarbe</source>
        <translation>Line Color</translation>
    </message>
    <message>
        <source>Hintergrundfarbe</source>
        <translation>Fill Color</translation>
    </message>
    <message>
        <source>Liniendicke</source>
        <translation>Line Width</translation>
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
    <message>
        <source>Verschieben</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>ZoomList</name>
    <message>
        <source>Seitenbreite</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation>One Page</translation>
    </message>
    <message>
        <source>Drei Seiten</source>
        <translation>Three Pages</translation>
    </message>
    <message>
        <source>Sechs Seiten</source>
        <translation>Six Pages</translation>
    </message>
</context>
<context>
    <name>Encryption</name>
    <message>
        <source>Die Datei ist beschädigt oder die Passphrase ist falsch.</source>
        <translation>The file is damaged or the passphrase is wrong.</translation>
    </message>
    <message>
        <source>Die Datei wurde mit einer neueren Version des Programms verschlüsselt (Format %1).
Zur Bearbeitung dieser Datei müssen Sie sich diese Version des Programms besorgen.</source>
        <translation>The file was encrypted by a newer version of the program (format %1).
To edit this file you need that version of the program.</translation>
    </message>
    <message>
        <source>Verschlüsseltes Dokument</source>
        <translation>Encrypted document</translation>
    </message>
    <message>
        <source>%1 ist verschlüsselt.
Bitte geben Sie die Passphrase ein:</source>
        <translation>%1 is encrypted.
Please enter the passphrase:</translation>
    </message>
    <message>
        <source>(Versuch %1 von 3)</source>
        <translation>(attempt %1 of 3)</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt.</source>
        <translation>The file is damaged.</translation>
    </message>
    <message>
        <source>Das Dokument ist verschlüsselt, die Ausgabe aber nicht: exportierte Dateien und Ausdrucke sind für jeden lesbar, der sie erhält. Bewahren Sie sie entsprechend auf.</source>
        <translation>The document is encrypted, but its output is not: exported files and printouts can be read by anyone who gets them. Keep them accordingly.</translation>
    </message>
    <message>
        <source>Ohne Passphrase wird das Dokument unverschlüsselt gespeichert.</source>
        <translation>Without a passphrase the document is saved unencrypted.</translation>
    </message>
    <message>
        <source>Schwach: leicht zu erraten. Nehmen Sie mehrere Wörter oder mehr Zeichen.</source>
        <translation>Weak: easy to guess. Use several words or more characters.</translation>
    </message>
    <message>
        <source>Mittel: besser mehrere Wörter oder mehr Zeichen.</source>
        <translation>Fair: several words or more characters would be better.</translation>
    </message>
    <message>
        <source>Stark.</source>
        <translation>Strong.</translation>
    </message>
    <message>
        <source>Verschlüsseln</source>
        <translation>Encrypt</translation>
    </message>
    <message>
        <source>Neue Passphrase für dieses Dokument (leer lassen, um die Verschlüsselung aufzuheben):</source>
        <translation>New passphrase for this document (leave empty to remove the encryption):</translation>
    </message>
    <message>
        <source>Passphrase für dieses Dokument. Ohne sie lässt es sich nicht mehr öffnen: bewahren Sie sie sicher auf.</source>
        <translation>Passphrase for this document. Without it the document cannot be opened again: keep it safe.</translation>
    </message>
    <message>
        <source>Soll die Verschlüsselung aufgehoben werden? Das Dokument wird beim nächsten Speichern unverschlüsselt geschrieben.</source>
        <translation>Remove the encryption? The document will be written unencrypted at the next save.</translation>
    </message>
    <message>
        <source>Die Passphrase-Datei %1 kann nicht gelesen werden.</source>
        <translation>The passphrase file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei ist verschlüsselt: nennen Sie mit --passphrase-file DATEI eine Datei, die die Passphrase enthält.</source>
        <translation>The file is encrypted: name a file holding the passphrase with --passphrase-file FILE.</translation>
    </message>
    <message>
        <source>Wiederholen:</source>
        <translation>Repeat:</translation>
    </message>
    <message>
        <source>Die beiden Eingaben stimmen nicht überein.</source>
        <translation>The two entries do not match.</translation>
    </message>
</context>
<context>
    <name>Anonymise</name>
    <message>
        <source>anonymisiert</source>
        <translation>anonymised</translation>
    </message>
    <message>
        <source>Anonymisierte Kopie speichern</source>
        <translation>Save anonymised copy</translation>
    </message>
    <message>
        <source>Anonymisierte Kopie</source>
        <translation>Anonymised copy</translation>
    </message>
    <message>
        <source>Die anonymisierte Kopie kann nicht an die Stelle des Originals treten. Bitte wählen Sie einen anderen Dateinamen.</source>
        <translation>The anonymised copy cannot replace the original. Please choose another file name.</translation>
    </message>
    <message>
        <source>Namen ersetzen durch</source>
        <translation>Replace names by</translation>
    </message>
    <message>
        <source>Initialen</source>
        <translation>Initials</translation>
    </message>
    <message>
        <source>Rollen aus Sicht der Zentralfigur (Vater, Mutter, …)</source>
        <translation>Roles seen from the index person (father, mother, …)</translation>
    </message>
    <message>
        <source>Nummern</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>Das Dokument hat keine Zentralfigur.</source>
        <translation>The document has no index person.</translation>
    </message>
    <message>
        <source>Daten</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>nur Jahre</source>
        <translation>years only</translation>
    </message>
    <message>
        <source>Alter am Stichtag</source>
        <translation>ages at the reference date</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>remove</translation>
    </message>
    <message>
        <source>Kommentare behalten</source>
        <translation>Keep comments</translation>
    </message>
    <message>
        <source>Infotexte, Bilder und der Titelblock werden nicht übernommen; das Original bleibt unverändert.</source>
        <translation>Information texts, pictures and the title block are left out; the original stays unchanged.</translation>
    </message>
    <message>
        <source>Speichern unter...</source>
        <translation>Save as...</translation>
    </message>
</context>
</TS>
