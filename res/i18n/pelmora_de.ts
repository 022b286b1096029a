<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Pelmora</name>
    <message id="IDS_100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>OLE konnte nicht initialisiert werden. Prüfen Sie, ob die OLE-Bibliotheken in der richtigen Version vorliegen.</translation>
    </message>
    <message id="IDS_102">
        <source>Stop Process</source>
        <translation>Vorgang beenden</translation>
    </message>
    <message id="IDS_103">
        <source>Index</source>
        <translation>Nr.</translation>
    </message>
    <message id="IDS_104">
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message id="IDS_105">
        <source>File Path</source>
        <translation>Dateipfad</translation>
    </message>
    <message id="IDS_106">
        <source>Start Date</source>
        <translation>Startdatum</translation>
    </message>
    <message id="IDS_107">
        <source>Apply Upto File Index</source>
        <translation>Anwenden bis Nr.</translation>
    </message>
    <message id="IDS_108">
        <source>End Date</source>
        <translation>Enddatum</translation>
    </message>
    <message id="IDS_109">
        <source>Apply Upto File Index</source>
        <translation>Anwenden bis Nr.</translation>
    </message>
    <message id="IDS_110">
        <source>Destination Path</source>
        <translation>Zielordner</translation>
    </message>
    <message id="IDS_111">
        <source>Apply Upto File Index</source>
        <translation>Anwenden bis Nr.</translation>
    </message>
    <message id="IDS_112">
        <source>Click on size and/or destination path column and change value. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Klicken Sie in die Spalte für Größe oder Zielordner, um den Wert zu ändern. Dieselben Kriterien gelten für mehrere Dateien, wenn Sie unter „Anwenden bis Nr.“ die Nummer der letzten Datei wählen.</translation>
    </message>
    <message id="IDS_113">
        <source>Batch Files (*.DAT)|*.DAT||</source>
        <translation>Batchdateien (*.DAT)|*.DAT||</translation>
    </message>
    <message id="IDS_114">
        <source>Batch File (*.DAT)|*.DAT|Input File (*.TXT)|*.TXT||</source>
        <translation>Batchdatei (*.DAT)|*.DAT|Eingabedatei (*.TXT)|*.TXT||</translation>
    </message>
    <message id="IDS_115">
        <source>Select a valid destination path.</source>
        <translation>Wählen Sie einen gültigen Zielordner.</translation>
    </message>
    <message id="IDS_116">
        <source>Split Size (GB)</source>
        <translation>Teilungsgröße (GB)</translation>
    </message>
    <message id="IDS_117">
        <source>Apply Upto File Index</source>
        <translation>Anwenden bis Nr.</translation>
    </message>
    <message id="IDS_118">
        <source>Adding file : %1.</source>
        <translation>Datei wird hinzugefügt: %1.</translation>
    </message>
    <message id="IDS_119">
        <source>Do you want to exit?</source>
        <translation>Möchten Sie das Programm beenden?</translation>
    </message>
    <message id="IDS_120">
        <source>Select Destination:</source>
        <translation>Ziel auswählen:</translation>
    </message>
    <message id="IDS_121">
        <source>Change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Klicken Sie auf die jeweilige Zelle der Tabelle, um „Startdatum“, „Enddatum“ oder „Zielordner“ zu ändern. Dieselben Kriterien gelten für mehrere Dateien, wenn Sie unter „Anwenden bis Nr.“ die Nummer der letzten Datei wählen.</translation>
    </message>
    <message id="IDS_122">
        <source>Invalid batch file. Select a valid batch file.</source>
        <translation>Ungültige Batchdatei. Wählen Sie eine gültige Batchdatei.</translation>
    </message>
    <message id="IDS_123">
        <source>Error opening batch file.</source>
        <translation>Die Batchdatei konnte nicht geöffnet werden.</translation>
    </message>
    <message id="IDS_124">
        <source>Another instance of this application is already running.</source>
        <translation>Eine andere Instanz dieser Anwendung wird bereits ausgeführt.</translation>
    </message>
    <message id="IDS_126">
        <source>Select source PST.</source>
        <translation>Wählen Sie die PST-Quelldatei.</translation>
    </message>
    <message id="IDS_127">
        <source>Select single PST file.</source>
        <translation>Wählen Sie eine einzelne PST-Datei.</translation>
    </message>
    <message id="IDS_128">
        <source>Select number of months between 1 to 204.</source>
        <translation>Wählen Sie eine Anzahl von Monaten zwischen 1 und 204.</translation>
    </message>
    <message id="IDS_130">
        <source>Log Report Saved</source>
        <translation>Protokoll gespeichert</translation>
    </message>
    <message id="IDS_131">
        <source>MS Oulook is already open. Please close MS Outlook to run this application.</source>
        <translation>MS Outlook ist bereits geöffnet. Schließen Sie MS Outlook, um diese Anwendung auszuführen.</translation>
    </message>
    <message id="IDS_132">
        <source>Error opening file.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message id="IDS_133">
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message id="IDS_134">
        <source>Wait while software analyses selected file...</source>
        <translation>Bitte warten Sie, während die ausgewählte Datei analysiert wird ...</translation>
    </message>
    <message id="IDS_136">
        <source>Software needs to restart to update configuration.
Select the PST files again after the software restarts.</source>
        <translation>Die Software muss neu gestartet werden, um die Konfiguration zu aktualisieren.
Wählen Sie die PST-Dateien nach dem Neustart erneut aus.</translation>
    </message>
    <message id="IDS_137">
        <source>Batch File</source>
        <translation>Batchdatei</translation>
    </message>
    <message id="IDS_138">
        <source>Status :</source>
        <translation>Status:</translation>
    </message>
    <message id="IDS_139">
        <source>Install MS Outlook to proceed further.</source>
        <translation>Installieren Sie MS Outlook, um fortzufahren.</translation>
    </message>
    <message id="IDS_140">
        <source>Scanning file %1...</source>
        <translation>Datei %1 wird gescannt ...</translation>
    </message>
    <message id="IDS_141">
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message id="IDS_142">
        <source>Not a valid PST file.</source>
        <translation>Keine gültige PST-Datei.</translation>
    </message>
    <message id="IDS_144">
        <source>Source File</source>
        <translation>Quelldatei</translation>
    </message>
    <message id="IDS_145">
        <source>Splitted File</source>
        <translation>Geteilte Datei</translation>
    </message>
    <message id="IDS_146">
        <source>Splitting PST file %1...</source>
        <translation>PST-Datei %1 wird geteilt ...</translation>
    </message>
    <message id="IDS_147">
        <source>Getting folder list...</source>
        <translation>Ordnerliste wird gelesen ...</translation>
    </message>
    <message id="IDS_148">
        <source>Getting email id list...</source>
        <translation>E-Mail-Adressen werden gelesen ...</translation>
    </message>
    <message id="IDS_150">
        <source>Total Items</source>
        <translation>Elemente insgesamt</translation>
    </message>
    <message id="IDS_151">
        <source>Splitted Items</source>
        <translation>Geteilte Elemente</translation>
    </message>
    <message id="IDS_152">
        <source>Total Contacts</source>
        <translation>Kontakte insgesamt</translation>
    </message>
    <message id="IDS_153">
        <source>Total Distribution List</source>
        <translation>Verteilerlisten insgesamt</translation>
    </message>
    <message id="IDS_154">
        <source>Total Mails</source>
        <translation>E-Mails insgesamt</translation>
    </message>
    <message id="IDS_155">
        <source>Total Notes</source>
        <translation>Notizen insgesamt</translation>
    </message>
    <message id="IDS_156">
        <source>Total Journals</source>
        <translation>Journaleinträge insgesamt</translation>
    </message>
    <message id="IDS_157">
        <source>Total Distribution Lists</source>
        <translation>Verteilerlisten insgesamt</translation>
    </message>
    <message id="IDS_158">
        <source>Total Contacts</source>
        <translation>Kontakte insgesamt</translation>
    </message>
    <message id="IDS_159">
        <source>Total Calendar Items</source>
        <translation>Kalenderelemente insgesamt</translation>
    </message>
    <message id="IDS_160">
        <source>Set split size less than the PST size.</source>
        <translation>Wählen Sie eine Teilungsgröße unterhalb der Größe der PST-Datei.</translation>
    </message>
    <message id="IDS_161">
        <source>Select split option.</source>
        <translation>Wählen Sie eine Teilungsoption.</translation>
    </message>
    <message id="IDS_162">
        <source>Select email ids for splitting.</source>
        <translation>Wählen Sie die E-Mail-Adressen für die Teilung.</translation>
    </message>
    <message id="IDS_163">
        <source>Splitting completed.</source>
        <translation>Teilung abgeschlossen.</translation>
    </message>
    <message id="IDS_164">
        <source>Select a folder to split PST.</source>
        <translation>Wählen Sie einen Ordner der PST-Datei zum Teilen.</translation>
    </message>
    <message id="IDS_165">
        <source>Do you want to stop the current process?

This process cannot be resumed from current state and has to be restarted.</source>
        <translation>Möchten Sie den laufenden Vorgang beenden?

Er kann nicht an dieser Stelle fortgesetzt werden und muss neu gestartet werden.</translation>
    </message>
    <message id="IDS_167">
        <source>No log available to save.</source>
        <translation>Kein Protokoll zum Speichern vorhanden.</translation>
    </message>
    <message id="IDS_168">
        <source>Collecting Mailbox Objects...</source>
        <translation>Postfachobjekte werden gesammelt ...</translation>
    </message>
    <message id="IDS_177">
        <source>Split size</source>
        <translation>Teilungsgröße</translation>
    </message>
    <message id="IDS_179">
        <source>Split Complete</source>
        <translation>Teilung abgeschlossen</translation>
    </message>
    <message id="IDS_181">
        <source>Select Mail Id</source>
        <translation>E-Mail-Adresse wählen</translation>
    </message>
    <message id="IDS_184">
        <source>Split PST</source>
        <translation>PST teilen</translation>
    </message>
    <message id="IDS_186">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="IDS_188">
        <source>Select PST</source>
        <translation>PST auswählen</translation>
    </message>
    <message id="IDS_190">
        <source>File Exists</source>
        <translation>Datei vorhanden</translation>
    </message>
    <message id="IDS_192">
        <source>Select Destination</source>
        <translation>Ziel auswählen</translation>
    </message>
    <message id="IDS_229">
        <source>Total Tasks</source>
        <translation>Aufgaben insgesamt</translation>
    </message>
    <message id="IDS_238">
        <source>Log Report</source>
        <translation>Protokoll</translation>
    </message>
    <message id="IDS_240">
        <source>Log Location</source>
        <translation>Speicherort des Protokolls</translation>
    </message>
    <message id="IDS_243">
        <source>Adding folder %1...</source>
        <translation>Ordner %1 wird hinzugefügt ...</translation>
    </message>
    <message id="IDS_283">
        <source>A new update %1 is available. Click Next to proceed further.</source>
        <translation>Das Update %1 ist verfügbar. Klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message id="IDS_284">
        <source>Application has all latest updates. Click Cancel to close window.</source>
        <translation>Die Anwendung ist auf dem neuesten Stand. Klicken Sie auf Abbrechen, um das Fenster zu schließen.</translation>
    </message>
    <message id="IDS_285">
        <source>This application is updated.</source>
        <translation>Diese Anwendung wurde aktualisiert.</translation>
    </message>
    <message id="IDS_286">
        <source>Connection to server could not be established. Please try later.</source>
        <translation>Es konnte keine Verbindung zum Server hergestellt werden. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="IDS_288">
        <source>This process can not be resumed from the current stage.

Do you want to abort the current process?</source>
        <translation>Dieser Vorgang kann nicht an dieser Stelle fortgesetzt werden.

Möchten Sie ihn abbrechen?</translation>
    </message>
    <message id="IDS_292">
        <source>Application has all latest updates.</source>
        <translation>Die Anwendung ist auf dem neuesten Stand.</translation>
    </message>
    <message id="IDS_440">
        <source>Select a PST file to proceed.</source>
        <translation>Wählen Sie eine PST-Datei, um fortzufahren.</translation>
    </message>
    <message id="IDS_441">
        <source>Process involves scanning of the selected file.
Do you want to proceed with the selected file?</source>
        <translation>Dazu wird die ausgewählte Datei zuerst durchsucht.
Möchten Sie mit dieser Datei fortfahren?</translation>
    </message>
    <message id="IDS_443">
        <source>Select Mail IDs:</source>
        <translation>E-Mail-Adressen wählen:</translation>
    </message>
    <message id="IDS_444">
        <source>Select Folders:</source>
        <translation>Ordner wählen:</translation>
    </message>
    <message id="IDS_445">
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message id="IDS_446">
        <source>Modification Date</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message id="IDS_447">
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message id="IDS_462">
        <source>Invalid option</source>
        <translation>Ungültige Option</translation>
    </message>
    <message id="IDS_468">
        <source>Following files already exist.</source>
        <translation>Die folgenden Dateien sind bereits vorhanden.</translation>
    </message>
    <message id="IDS_471">
        <source>Select split size less than file size for following files.</source>
        <translation>Wählen Sie für die folgenden Dateien eine Teilungsgröße unterhalb ihrer Dateigröße.</translation>
    </message>
    <message id="IDS_476">
        <source>Process aborted by user.</source>
        <translation>Vorgang vom Benutzer abgebrochen.</translation>
    </message>
    <message id="IDS_477">
        <source>Select start date smaller than end date.</source>
        <translation>Das Startdatum muss vor dem Enddatum liegen.</translation>
    </message>
    <message id="IDS_478">
        <source>Select start date smaller than end date for following files.</source>
        <translation>Für die folgenden Dateien muss das Startdatum vor dem Enddatum liegen.</translation>
    </message>
    <message id="IDS_479">
        <source>Log Report has been saved:
%1</source>
        <translation>Das Protokoll wurde gespeichert:
%1</translation>
    </message>
    <message id="IDS_480">
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message id="IDS_481">
        <source>No items match your search.</source>
        <translation>Keine Elemente entsprechen Ihrer Suche.</translation>
    </message>
    <message id="IDS_482">
        <source>Mail IDs</source>
        <translation>E-Mail-Adressen</translation>
    </message>
    <message id="IDS_483">
        <source>This action will clear currently added PST files.
Do you still want to proceed?</source>
        <translation>Dabei werden die hinzugefügten PST-Dateien aus der Liste entfernt.
Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message id="IDS_484">
        <source>You can split PST files 'By Date' only, using selected batch file.</source>
        <translation>Mit der ausgewählten Batchdatei können PST-Dateien nur „Nach Datum“ geteilt werden.</translation>
    </message>
    <message id="IDS_485">
        <source>You can split PST files 'By Size' only, using selected batch file.</source>
        <translation>Mit der ausgewählten Batchdatei können PST-Dateien nur „Nach Größe“ geteilt werden.</translation>
    </message>
    <message id="IDS_486">
        <source>Error Accessing Outlook.</source>
        <translation>Auf Outlook kann nicht zugegriffen werden.</translation>
    </message>
    <message id="IDS_487">
        <source>Splitting of following PST files failed. Ensure the files are valid PST files.</source>
        <translation>Die folgenden PST-Dateien konnten nicht geteilt werden. Prüfen Sie, ob es gültige PST-Dateien sind.</translation>
    </message>
    <message id="IDS_488">
        <source>Select date 1 Jan 2000 or above. </source>
        <translation>Wählen Sie ein Datum ab dem 1. Januar 2000.</translation>
    </message>
    <message id="IDS_489">
        <source>Batch file created successfully.</source>
        <translation>Die Batchdatei wurde erstellt.</translation>
    </message>
    <message id="IDS_490">
        <source>Split</source>
        <translation>Teilen</translation>
    </message>
    <message id="IDS_491">
        <source>Processing %1 of %2...</source>
        <translation>Verarbeitung %1 von %2 ...</translation>
    </message>
    <message id="IDS_496">
        <source>Date Range:</source>
        <translation>Zeitraum:</translation>
    </message>
    <message id="IDS_498">
        <source>Specify Size:</source>
        <translation>Größe festlegen:</translation>
    </message>
    <message id="IDS_500">
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message id="IDS_502">
        <source>PST File (*.PST)|*.PST||</source>
        <translation>PST-Datei (*.PST)|*.PST||</translation>
    </message>
    <message id="IDS_506">
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message id="IDS_509">
        <source>Quorvel PST Log_</source>
        <translation>Quorvel PST Log_</translation>
    </message>
    <message id="IDS_511">
        <source>Select size to Start Split.</source>
        <translation>Wählen Sie eine Größe, um die Teilung zu starten.</translation>
    </message>
    <message id="IDS_514">
        <source>This will clear all current selections, do you wish to continue?</source>
        <translation>Alle aktuellen Auswahlen werden zurückgesetzt. Möchten Sie fortfahren?</translation>
    </message>
    <message id="IDS_518">
        <source>Updates downloaded successfully</source>
        <translation>Die Updates wurden heruntergeladen</translation>
    </message>
    <message id="IDS_521">
        <source>Click Finish button to install the downloaded updates</source>
        <translation>Klicken Sie auf Fertig stellen, um die heruntergeladenen Updates zu installieren</translation>
    </message>
    <message id="IDS_522">
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message id="IDS_524">
        <source>By Date</source>
        <translation>Nach Datum</translation>
    </message>
    <message id="IDS_525">
        <source>By Size</source>
        <translation>Nach Größe</translation>
    </message>
    <message id="IDS_526">
        <source>By Mail ID</source>
        <translation>Nach E-Mail-Adresse</translation>
    </message>
    <message id="IDS_527">
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message id="IDS_528">
        <source>Add PST</source>
        <translation>PST hinzufügen</translation>
    </message>
    <message id="IDS_529">
        <source>Find PST</source>
        <translation>PST suchen</translation>
    </message>
    <message id="IDS_530">
        <source>Select Batch File</source>
        <translation>Batchdatei auswählen</translation>
    </message>
    <message id="IDS_531">
        <source>Create Batch File</source>
        <translation>Batchdatei erstellen</translation>
    </message>
    <message id="IDS_532">
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message id="IDS_533">
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message id="IDS_534">
        <source>Log Report</source>
        <translation>Protokoll</translation>
    </message>
    <message id="IDS_538">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="IDS_539">
        <source>Help Topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message id="IDS_540">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="IDS_541">
        <source>Knowledgebase</source>
        <translation>Wissensdatenbank</translation>
    </message>
    <message id="IDS_543">
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message id="IDS_544">
        <source>Update Wizard</source>
        <translation>Update-Assistent</translation>
    </message>
    <message id="IDS_547">
        <source>Une autre instance de cette application est déjà en cours d'exécution.</source>
        <translation>Une autre instance de cette application est déjà en cours d'exécution.</translation>
    </message>
    <message id="IDS_548">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="IDS_549">
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message id="IDS_550">
        <source>Ein anderer Vorgang dieser Anwendung läuft bereits.</source>
        <translation>Ein anderer Vorgang dieser Anwendung läuft bereits.</translation>
    </message>
    <message id="IDS_551">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="IDS_552">
        <source>Change Language</source>
        <translation>Sprache ändern</translation>
    </message>
    <message id="IDS_553">
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message id="IDS_554">
        <source>Modify Visual Style</source>
        <translation>Darstellung ändern</translation>
    </message>
    <message id="IDS_555">
        <source>Choose one of the following themes:
Office 2016 Colorful, Office 2016 White</source>
        <translation>Wählen Sie eines der folgenden Designs:
Office 2016 Farbig, Office 2016 Weiß</translation>
    </message>
    <message id="IDS_556">
        <source>Select &amp;&amp; Split</source>
        <translation>Auswählen &amp;&amp; teilen</translation>
    </message>
    <message id="IDS_557">
        <source>Select split size :</source>
        <translation>Teilungsgröße wählen:</translation>
    </message>
    <message id="IDS_558">
        <source>month(s)</source>
        <translation>Monat(e)</translation>
    </message>
    <message id="IDS_559">
        <source>Between</source>
        <translation>Zwischen</translation>
    </message>
    <message id="IDS_560">
        <source>and</source>
        <translation>und</translation>
    </message>
    <message id="IDS_561">
        <source>Select PST Files to Split :</source>
        <translation>Zu teilende PST-Dateien:</translation>
    </message>
    <message id="IDS_564">
        <source>Splitting Option :</source>
        <translation>Teilungsoption:</translation>
    </message>
    <message id="IDS_566">
        <source>In last</source>
        <translation>In den letzten</translation>
    </message>
    <message id="IDS_568">
        <source>Select :</source>
        <translation>Auswahl:</translation>
    </message>
    <message id="IDS_569">
        <source>Customize Split Options :</source>
        <translation>Teilungsoptionen anpassen:</translation>
    </message>
    <message id="IDS_570">
        <source>You can change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table.If multiple files have same criteria then same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Klicken Sie auf die jeweilige Zelle der Tabelle, um „Startdatum“, „Enddatum“ oder „Zielordner“ zu ändern. Gelten für mehrere Dateien dieselben Kriterien, wählen Sie unter „Anwenden bis Nr.“ die Nummer der letzten Datei.</translation>
    </message>
    <message id="IDS_571">
        <source>Select PST Files to Split :</source>
        <translation>Zu teilende PST-Dateien:</translation>
    </message>
    <message id="IDS_572">
        <source>Choose Destination :</source>
        <translation>Ziel wählen:</translation>
    </message>
    <message id="IDS_573">
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message id="IDS_574">
        <source>Select Splitting Option :</source>
        <translation>Teilungsoption wählen:</translation>
    </message>
    <message id="IDS_575">
        <source>Splitting 'By Mail ID' and 'Select &amp;&amp; Split' options are available for splitting of single PST only.</source>
        <translation>Die Optionen „Nach E-Mail-Adresse“ und „Auswählen &amp;&amp; teilen“ gibt es nur beim Teilen einer einzelnen PST-Datei.</translation>
    </message>
    <message id="IDS_576">
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message id="IDS_577">
        <source>Unselect All</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message id="IDS_578">
        <source>Un'altra operazione è in esecuzione in questa applicazione.</source>
        <translation>Un'altra operazione è in esecuzione in questa applicazione.</translation>
    </message>
    <message id="IDS_579">
        <source>Otra instancia de la aplicación está en ejecución.</source>
        <translation>Otra instancia de la aplicación está en ejecución.</translation>
    </message>
    <message id="IDS_580">
        <source>Please wait while software analyses the selected file...</source>
        <translation>Bitte warten Sie, während die ausgewählte Datei analysiert wird ...</translation>
    </message>
    <message id="IDS_581">
        <source>Drop PST files here, or click to add them</source>
        <translation>PST-Dateien hier ablegen oder zum Hinzufügen klicken</translation>
    </message>
    <message id="IDS_21000">
        <source>Save Batch File</source>
        <translation>Batchdatei speichern</translation>
    </message>
    <message id="IDS_21001">
        <source>Select destination path to save batch file.</source>
        <translation>Wählen Sie den Speicherort der Batchdatei.</translation>
    </message>
    <message id="IDS_21002">
        <source>All your selected preferences and log for current operation will be saved as a batch file.</source>
        <translation>Alle für diesen Vorgang gewählten Einstellungen werden als Batchdatei gespeichert.</translation>
    </message>
    <message id="IDS_21003">
        <source>What is batch file?</source>
        <translation>Was ist eine Batchdatei?</translation>
    </message>
    <message id="IDS_21004">
        <source>Select batch file to split pst files.</source>
        <translation>Wählen Sie die Batchdatei mit den zu teilenden PST-Dateien.</translation>
    </message>
    <message id="IDS_21005">
        <source>To select user created batch file, change 'Files of Type' to 'Input File ( TXT )' in 'Open dialog.'</source>
        <translation>Um eine selbst geschriebene Batchdatei zu wählen, stellen Sie im Öffnen-Dialog den Dateityp „Eingabedatei (TXT)“ ein.</translation>
    </message>
    <message id="IDS_21006">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_21007">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="IDS_21008">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="IDS_21009">
        <source>Only the first %1 records of the batch file were read. Record %2 is not valid; it and the records after it were left out.</source>
        <translation>Nur die ersten %1 Datensätze der Batchdatei wurden gelesen. Datensatz %2 ist ungültig; er und alle folgenden wurden ausgelassen.</translation>
    </message>
    <message id="IDS_21010">
        <source>The language files for %1 could not be loaded. The interface stays in the current language.</source>
        <translation>Die Sprachdateien für „%1“ konnten nicht geladen werden. Die Oberfläche bleibt in der aktuellen Sprache.</translation>
    </message>
    <message id="IDS_21011">
        <source>The batch file %1 could not be written.

%2</source>
        <translation>Die Batchdatei %1 konnte nicht geschrieben werden.

%2</translation>
    </message>
    <message id="IDS_21012">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="IDS_21013">
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message id="IDS_21014">
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message id="IDS_21015">
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message id="IDS_21016">
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message id="IDS_21017">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="IDS_21018">
        <source>Stopping the current process...</source>
        <translation>Der laufende Vorgang wird beendet...</translation>
    </message>
    <message id="IDS_21020">
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message id="IDS_21021">
        <source>Product Information</source>
        <translation>Produktinformationen</translation>
    </message>
    <message id="IDS_21022">
        <source>Edition :</source>
        <translation>Edition:</translation>
    </message>
    <message id="IDS_21023">
        <source>Version :</source>
        <translation>Version:</translation>
    </message>
    <message id="IDS_21024">
        <source>System Information</source>
        <translation>Systeminformationen</translation>
    </message>
    <message id="IDS_21025">
        <source>O. S. :</source>
        <translation>Betriebssystem:</translation>
    </message>
    <message id="IDS_21026">
        <source>Contact Support</source>
        <translation>Support kontaktieren</translation>
    </message>
    <message id="IDS_21027">
        <source>View User License</source>
        <translation>Lizenzvertrag anzeigen</translation>
    </message>
    <message id="IDS_21028">
        <source>Computer :</source>
        <translation>Computer:</translation>
    </message>
    <message id="IDS_21029">
        <source>User License</source>
        <translation>Lizenzvertrag</translation>
    </message>
    <message id="IDS_21130">
        <source>The file does not begin with the marker of a batch file.</source>
        <translation>Die Datei beginnt nicht mit der Kennung einer Batchdatei.</translation>
    </message>
    <message id="IDS_21131">
        <source>Record %1 is cut short: the file ends inside it.</source>
        <translation>Datensatz %1 ist unvollständig: Die Datei endet mitten darin.</translation>
    </message>
    <message id="IDS_21132">
        <source>The file says it holds %3 records, which it cannot hold.</source>
        <translation>Die Datei gibt %3 Datensätze an, die sie nicht enthalten kann.</translation>
    </message>
    <message id="IDS_21133">
        <source>Record %1, %2: the path holds a NUL character.</source>
        <translation>Datensatz %1, %2: Der Pfad enthält ein NUL-Zeichen.</translation>
    </message>
    <message id="IDS_21134">
        <source>Record %1, %2: the folder &quot;%3&quot; does not exist or cannot be entered.</source>
        <translation>Datensatz %1, %2: Der Ordner „%3“ existiert nicht oder ist nicht zugänglich.</translation>
    </message>
    <message id="IDS_21135">
        <source>The file is too large to be a batch file.</source>
        <translation>Die Datei ist zu groß für eine Batchdatei.</translation>
    </message>
    <message id="IDS_21136">
        <source>Record %1, %2: &quot;%3&quot; is not a whole number of GB.</source>
        <translation>Datensatz %1, %2: „%3“ ist keine ganze Zahl von GB.</translation>
    </message>
    <message id="IDS_21137">
        <source>Record %1, %2: %3 GB is not one of the sizes 1, 2, 5, 7 and 10 GB.</source>
        <translation>Datensatz %1, %2: %3 GB ist keine der Größen 1, 2, 5, 7 und 10 GB.</translation>
    </message>
    <message id="IDS_21138">
        <source>Record %1, %2: &quot;%3&quot; is not a date written MM/DD/YYYY.</source>
        <translation>Datensatz %1, %2: „%3“ ist kein Datum in der Form MM/TT/JJJJ.</translation>
    </message>
    <message id="IDS_21139">
        <source>Record %1, %2: &quot;%3&quot; does not end in .pst.</source>
        <translation>Datensatz %1, %2: „%3“ endet nicht auf .pst.</translation>
    </message>
    <message id="IDS_21140">
        <source>Record %1, %2: missing, or not ended by ';'.</source>
        <translation>Datensatz %1, %2: fehlt oder endet nicht mit „;“.</translation>
    </message>
    <message id="IDS_21141">
        <source>Record %1, %2: empty.</source>
        <translation>Datensatz %1, %2: leer.</translation>
    </message>
    <message id="IDS_21142">
        <source>The file holds no record. Each field of a record ends with ';'.</source>
        <translation>Die Datei enthält keinen Datensatz. Jedes Feld eines Datensatzes endet mit „;“.</translation>
    </message>
    <message id="IDS_21143">
        <source>%3 could not be read.</source>
        <translation>%3 konnte nicht gelesen werden.</translation>
    </message>
    <message id="IDS_21145">
        <source>source path</source>
        <translation>Quellpfad</translation>
    </message>
    <message id="IDS_21146">
        <source>destination folder</source>
        <translation>Zielordner</translation>
    </message>
    <message id="IDS_21147">
        <source>split size</source>
        <translation>Teilungsgröße</translation>
    </message>
    <message id="IDS_21148">
        <source>start date</source>
        <translation>Startdatum</translation>
    </message>
    <message id="IDS_21149">
        <source>end date</source>
        <translation>Enddatum</translation>
    </message>
    <message id="IDS_21150">
        <source>Splitting of the following PST files failed, each for the reason given beside it.</source>
        <translation>Die folgenden PST-Dateien konnten nicht geteilt werden, jede aus dem daneben genannten Grund.</translation>
    </message>
    <message id="IDS_21151">
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message id="IDS_21152">
        <source>Root Item</source>
        <translation>Stammelement</translation>
    </message>
    <message id="IDS_21153">
        <source>No PST file that is not listed yet was found in %1 or its subfolders.</source>
        <translation>In %1 und seinen Unterordnern wurde keine PST-Datei gefunden, die noch nicht in der Liste steht.</translation>
    </message>
    <message id="IDS_21154">
        <source>No web address is set for &quot;%1&quot; in the settings of this installation.</source>
        <translation>In den Einstellungen dieser Installation ist für „%1“ keine Webadresse festgelegt.</translation>
    </message>
    <message id="IDS_21155">
        <source>The address set for &quot;%1&quot; is not a web address, so it is not opened:
%2</source>
        <translation>Die für „%1“ festgelegte Adresse ist keine Webadresse und wird daher nicht geöffnet:
%2</translation>
    </message>
    <message id="IDS_21156">
        <source>The folder for temporary files could not be made under %1:
%2</source>
        <translation>Der Ordner für temporäre Dateien konnte unter %1 nicht angelegt werden:
%2</translation>
    </message>
    <message id="IDS_21157">
        <source>These records of the batch file name no file that can be split: they are not listed and are left out of the job, each for the reason given beside it.</source>
        <translation>Diese Datensätze der Batchdatei nennen keine Datei, die geteilt werden kann: Sie werden nicht aufgeführt und aus dem Auftrag ausgelassen, jeder aus dem daneben genannten Grund.</translation>
    </message>
    <message id="IDS_21158">
        <source>The file does not exist.</source>
        <translation>Die Datei ist nicht vorhanden.</translation>
    </message>
    <message id="IDS_21159">
        <source>No item of the file lies within the dates chosen. The output %1 holds no item.</source>
        <translation>Kein Element der Datei liegt im gewählten Zeitraum. Die Ausgabe %1 enthält kein Element.</translation>
    </message>
    <message id="IDS_21160">
        <source>Only the first record of the batch file was read. Record %1 is not valid; it and the records after it were left out.</source>
        <translation>Nur der erste Datensatz der Batchdatei wurde gelesen. Datensatz %1 ist ungültig; er und alle folgenden wurden ausgelassen.</translation>
    </message>
    <message id="IDS_21161">
        <source>Splitting of the following PST files failed, or found no item within the dates chosen, each for the reason given beside it.</source>
        <translation>Die folgenden PST-Dateien konnten nicht geteilt werden oder hatten kein Element im gewählten Zeitraum, jede aus dem daneben genannten Grund.</translation>
    </message>
    <message id="IDS_21200">
        <source>Error reading file.</source>
        <translation>Fehler beim Lesen der Datei.</translation>
    </message>
    <message id="IDS_21201">
        <source>The scan index could not be created in %1.</source>
        <translation>Der Scanindex konnte in %1 nicht angelegt werden.</translation>
    </message>
    <message id="IDS_21202">
        <source>The scan index could not be written: %1</source>
        <translation>Der Scanindex konnte nicht geschrieben werden: %1</translation>
    </message>
    <message id="IDS_21203">
        <source>The scan index could not be closed: %1</source>
        <translation>Der Scanindex konnte nicht geschlossen werden: %1</translation>
    </message>
    <message id="IDS_21204">
        <source>The scan index could not be opened: %1</source>
        <translation>Der Scanindex konnte nicht geöffnet werden: %1</translation>
    </message>
    <message id="IDS_21205">
        <source>The scan index could not be read: %1</source>
        <translation>Der Scanindex konnte nicht gelesen werden: %1</translation>
    </message>
    <message id="IDS_21206">
        <source>There is no scan index of %1.</source>
        <translation>Für %1 gibt es keinen Scanindex.</translation>
    </message>
    <message id="IDS_21207">
        <source>The split did not complete: %1.</source>
        <translation>Die Teilung wurde nicht abgeschlossen: %1.</translation>
    </message>
    <message id="IDS_21208">
        <source>Split incomplete</source>
        <translation>Teilung unvollständig</translation>
    </message>
    <message id="IDS_21209">
        <source>Unreadable Items</source>
        <translation>Nicht lesbare Elemente</translation>
    </message>
    <message id="IDS_21210">
        <source>Items Without Destination Folder</source>
        <translation>Elemente ohne Zielordner</translation>
    </message>
    <message id="IDS_21211">
        <source>Cannot create the job folder %1</source>
        <translation>Der Auftragsordner %1 kann nicht angelegt werden</translation>
    </message>
    <message id="IDS_21212">
        <source>Item not written: %1</source>
        <translation>Element nicht geschrieben: %1</translation>
    </message>
    <message id="IDS_21213">
        <source>Item written incompletely: %1</source>
        <translation>Element unvollständig geschrieben: %1</translation>
    </message>
    <message id="IDS_21214">
        <source>no folder for temporary files could be made</source>
        <translation>es konnte kein Ordner für temporäre Dateien angelegt werden</translation>
    </message>
    <message id="IDS_21215">
        <source>the output store library could not be loaded</source>
        <translation>die Ausgabespeicher-Bibliothek konnte nicht geladen werden</translation>
    </message>
    <message id="IDS_21216">
        <source>the source file could not be opened</source>
        <translation>die Quelldatei konnte nicht geöffnet werden</translation>
    </message>
    <message id="IDS_21217">
        <source>the scan index could not be opened: %1</source>
        <translation>der Scanindex konnte nicht geöffnet werden: %1</translation>
    </message>
    <message id="IDS_21218">
        <source>the scan index could not be read: %1</source>
        <translation>der Scanindex konnte nicht gelesen werden: %1</translation>
    </message>
    <message id="IDS_21219">
        <source>the output file could not be created beside %1</source>
        <translation>die Ausgabedatei konnte neben %1 nicht angelegt werden</translation>
    </message>
    <message id="IDS_21220">
        <source>the size of %1 could not be read</source>
        <translation>die Größe von %1 konnte nicht gelesen werden</translation>
    </message>
    <message id="IDS_21221">
        <source>the next output file could not be created after %1</source>
        <translation>die nächste Ausgabedatei nach %1 konnte nicht angelegt werden</translation>
    </message>
    <message id="IDS_21280">
        <source>the output file %1 could not be finished and was removed: %2</source>
        <translation>die Ausgabedatei %1 konnte nicht abgeschlossen werden und wurde entfernt: %2</translation>
    </message>
    <message id="IDS_21281">
        <source>the store refused to save an item in %1</source>
        <translation>der Speicher hat das Sichern eines Elements in %1 verweigert</translation>
    </message>
    <message id="IDS_21282">
        <source>Items Not Saved</source>
        <translation>Nicht gespeicherte Elemente</translation>
    </message>
    <message id="IDS_21283">
        <source>the file is shorter than its header says: %1 of %2 bytes; items may be missing</source>
        <translation>die Datei ist kürzer, als ihr Kopf angibt: %1 von %2 Bytes; Elemente können fehlen</translation>
    </message>
    <message id="IDS_21287">
        <source>the file is shorter than its header says: %1 of %2 bytes; %3 items its folders name are missing, and more may be</source>
        <translation>die Datei ist kürzer, als ihr Kopf angibt: %1 von %2 Bytes; %3 Elemente, die ihre Ordner nennen, fehlen, und weitere können fehlen</translation>
    </message>
    <message id="IDS_21380">
        <source>%1 items were not written: the split ended before it reached them</source>
        <translation>%1 Elemente wurden nicht geschrieben: die Teilung endete, bevor sie sie erreichte</translation>
    </message>
    <message id="IDS_21381">
        <source>%2 items missing from the file by the folder's own count of its items, in folder %1</source>
        <translation>%2 Elemente fehlen in der Datei nach der eigenen Elementzahl des Ordners, im Ordner %1</translation>
    </message>
    <message id="IDS_21391">
        <source>Recovered Items Incomplete or Read Despite a Failed Checksum</source>
        <translation>Wiederhergestellte Elemente, unvollständig oder trotz fehlerhafter Prüfsumme gelesen</translation>
    </message>
    <message id="IDS_21392">
        <source>Recovered deleted item incomplete or read despite a failed checksum, in folder %1: %2</source>
        <translation>Wiederhergestelltes gelöschtes Element unvollständig oder trotz fehlerhafter Prüfsumme gelesen, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21286">
        <source>Error opening file %1: %2.</source>
        <translation>Die Datei %1 konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message id="IDS_21298">
        <source>%1 is not a regular file (a pipe, a device or a folder): only a PST file can be split.</source>
        <translation>%1 ist keine gewöhnliche Datei (eine Pipe, ein Gerät oder ein Ordner): Nur eine PST-Datei kann geteilt werden.</translation>
    </message>
    <message id="IDS_21299">
        <source>Named-property map read despite a failed checksum</source>
        <translation>Zuordnung der benannten Eigenschaften trotz fehlerhafter Prüfsumme gelesen</translation>
    </message>
    <message id="IDS_21250">
        <source>Folder whose own data could not be read, kept where the file lists it: %1</source>
        <translation>Ordner, dessen eigene Daten nicht gelesen werden konnten, an seinem Platz in der Datei behalten: %1</translation>
    </message>
    <message id="IDS_21251">
        <source>Folders whose own data could not be read</source>
        <translation>Ordner, deren eigene Daten nicht gelesen werden konnten</translation>
    </message>
    <message id="IDS_21252">
        <source>Node index page read despite a failed checksum, listing %1 entries</source>
        <translation>Knotenindexseite trotz fehlerhafter Prüfsumme gelesen, mit %1 Einträgen</translation>
    </message>
    <message id="IDS_21253">
        <source>Item placed by a node index page that failed its checksum, in folder %1</source>
        <translation>Element, das eine Knotenindexseite mit fehlerhafter Prüfsumme einordnet, im Ordner %1</translation>
    </message>
    <message id="IDS_21254">
        <source>Folder placed by a node index page that failed its checksum: %1</source>
        <translation>Ordner, den eine Knotenindexseite mit fehlerhafter Prüfsumme einordnet: %1</translation>
    </message>
    <message id="IDS_21255">
        <source>Items whose folder is not known, written under Lost&amp;Found</source>
        <translation>Elemente, deren Ordner nicht bekannt ist, unter Lost&amp;Found geschrieben</translation>
    </message>
    <message id="IDS_32847">
        <source>Office 2016 Color&amp;ful Theme</source>
        <translation>Office 2016-Design &amp;Farbig</translation>
    </message>
    <message id="IDS_32849">
        <source>Office 2016 W&amp;hite Theme</source>
        <translation>Office 2016-Design &amp;Weiß</translation>
    </message>
    <message id="IDS_32856">
        <source>Changes application options
Options</source>
        <translation>Ändert die Optionen der Anwendung
Optionen</translation>
    </message>
    <message id="IDS_32864">
        <source>Add PST files to the list
Add PST</source>
        <translation>Fügt der Liste PST-Dateien hinzu
PST hinzufügen</translation>
    </message>
    <message id="IDS_32865">
        <source>Clear all selections and start again
Home</source>
        <translation>Setzt alle Auswahlen zurück und beginnt von vorn
Start</translation>
    </message>
    <message id="IDS_32866">
        <source>
Split PST File</source>
        <translation>
PST-Datei teilen</translation>
    </message>
    <message id="IDS_32867">
        <source>Load a saved batch file
Select Batch File</source>
        <translation>Lädt eine gespeicherte Batchdatei
Batchdatei auswählen</translation>
    </message>
    <message id="IDS_32869">
        <source>Look for a newer version
Update Wizard</source>
        <translation>Sucht nach einer neueren Version
Update-Assistent</translation>
    </message>
    <message id="IDS_32871">
        <source>
Submit Enquiry</source>
        <translation>
Anfrage senden</translation>
    </message>
    <message id="IDS_32872">
        <source>Open the knowledge base
Knowledgebase</source>
        <translation>Öffnet die Wissensdatenbank
Wissensdatenbank</translation>
    </message>
    <message id="IDS_32873">
        <source>Open the help pages
Help Topics</source>
        <translation>Öffnet die Hilfeseiten
Hilfethemen</translation>
    </message>
    <message id="IDS_32874">
        <source>Show the program's version and licence
About</source>
        <translation>Zeigt Version und Lizenz des Programms
Info</translation>
    </message>
    <message id="IDS_32875">
        <source>Search a folder for PST files
Find PST</source>
        <translation>Durchsucht einen Ordner nach PST-Dateien
PST suchen</translation>
    </message>
    <message id="IDS_32876">
        <source>Clear the file lists
Clear</source>
        <translation>Leert die Dateilisten
Leeren</translation>
    </message>
    <message id="IDS_32877">
        <source>
Stop</source>
        <translation>
Stopp</translation>
    </message>
    <message id="IDS_32878">
        <source>Show the report of the last split
Log Report</source>
        <translation>Zeigt das Protokoll der letzten Teilung
Protokoll</translation>
    </message>
    <message id="IDS_32880">
        <source>Contact support
Support</source>
        <translation>Support kontaktieren
Support</translation>
    </message>
    <message id="IDS_32881">
        <source>Save the files and criteria as a batch file
Create Batch File</source>
        <translation>Speichert die Dateien und Kriterien als Batchdatei
Batchdatei erstellen</translation>
    </message>
    <message id="IDS_32889">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="IDS_32890">
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message id="IDS_32891">
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message id="IDS_32892">
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message id="IDS_32893">
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message id="IDS_32894">
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message id="IDS_21104">
        <source>Check updates at startup</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message id="IDS_21105">
        <source>Downloading files...</source>
        <translation>Dateien werden heruntergeladen ...</translation>
    </message>
    <message id="IDS_21113">
        <source>The downloaded file did not match the published checksum and was deleted. Nothing was installed.</source>
        <translation>Die heruntergeladene Datei stimmte nicht mit der veröffentlichten Prüfsumme überein und wurde gelöscht. Es wurde nichts installiert.</translation>
    </message>
    <message id="IDS_21112">
        <source>The update could not be downloaded. Nothing was installed. Please try later.</source>
        <translation>Das Update konnte nicht heruntergeladen werden. Es wurde nichts installiert. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="IDS_21111">
        <source>Download failed</source>
        <translation>Download fehlgeschlagen</translation>
    </message>
    <message id="IDS_21109">
        <source>%1 sec (%2 of %3 copied)</source>
        <translation>%1 s (%2 von %3 kopiert)</translation>
    </message>
    <message id="IDS_21110">
        <source>%1 KB in %2 sec</source>
        <translation>%1 KB in %2 s</translation>
    </message>
    <message id="IDS_21114">
        <source>Click Finish to close the wizard.</source>
        <translation>Klicken Sie auf Fertig stellen, um den Assistenten zu schließen.</translation>
    </message>
    <message id="IDS_21115">
        <source>This copy of Pelmora (version %1) names no update address, so updates cannot be looked for here. A copy built from source is updated by building a newer source.</source>
        <translation>Diese Pelmora-Kopie (Version %1) nennt keine Update-Adresse, daher kann hier nicht nach Updates gesucht werden. Eine aus dem Quellcode erstellte Kopie wird aktualisiert, indem ein neuerer Quellcode erstellt wird.</translation>
    </message>
    <message id="IDS_21108">
        <source>Downloading under progress...</source>
        <translation>Download läuft ...</translation>
    </message>
    <message id="IDS_21101">
        <source>The list of updates could not be read from the server. Please try later.</source>
        <translation>Die Liste der Updates konnte nicht vom Server gelesen werden. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="IDS_21106">
        <source>Please wait process will take few seconds or minutes</source>
        <translation>Bitte warten Sie, der Vorgang kann einige Sekunden oder Minuten dauern.</translation>
    </message>
    <message id="IDS_21030">
        <source>The folder does not exist.</source>
        <translation>Der Ordner ist nicht vorhanden.</translation>
    </message>
    <message id="IDS_21031">
        <source>No free file name.</source>
        <translation>Kein freier Dateiname verfügbar.</translation>
    </message>
    <message id="IDS_21032">
        <source>The output store library could not be loaded:
%1</source>
        <translation>Die Ausgabe-Speicherbibliothek konnte nicht geladen werden:
%1</translation>
    </message>
    <message id="IDS_21033">
        <source>The output store library %1 gave no session.</source>
        <translation>Die Ausgabe-Speicherbibliothek %1 hat keine Sitzung bereitgestellt.</translation>
    </message>
    <message id="IDS_21040">
        <source>No web browser could be opened. The address is:
%1</source>
        <translation>Es konnte kein Webbrowser geöffnet werden. Die Adresse lautet:
%1</translation>
    </message>
    <message id="IDS_21041">
        <source>Searching for PST files in %1...</source>
        <translation>PST-Dateien werden in %1 gesucht ...</translation>
    </message>
    <message id="IDS_21060">
        <source>&quot;%1&quot; is not a date. Type a date as the field shows it, for example %2.</source>
        <translation>„%1“ ist kein Datum. Geben Sie ein Datum so ein, wie das Feld es zeigt, zum Beispiel %2.</translation>
    </message>
    <message id="IDS_21061">
        <source>Select a date up to %1.</source>
        <translation>Wählen Sie ein Datum bis zum %1.</translation>
    </message>
    <message id="IDS_21100">
        <source>Quorvel Update Wizard is searching for latest updates available online.</source>
        <translation>Der Quorvel-Update-Assistent sucht online nach den neuesten Updates.</translation>
    </message>
    <message id="IDS_21102">
        <source>The installed version or the update address is not known, so updates cannot be looked for. Please reinstall the application.</source>
        <translation>Die installierte Version oder die Update-Adresse ist unbekannt, daher kann nicht nach Updates gesucht werden. Bitte installieren Sie die Anwendung neu.</translation>
    </message>
    <message id="IDS_21107">
        <source>Time elapsed:</source>
        <translation>Verstrichene Zeit:</translation>
    </message>
    <message id="IDS_21103">
        <source>What's New?</source>
        <translation>Was ist neu?</translation>
    </message>
    <message id="IDS_21284">
        <source>Items Written Incompletely</source>
        <translation>Unvollständig geschriebene Elemente</translation>
    </message>
    <message id="IDS_21285">
        <source>Item written incompletely, in folder %1: %2</source>
        <translation>Element unvollständig geschrieben, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21290">
        <source>Missing Items</source>
        <translation>Fehlende Elemente</translation>
    </message>
    <message id="IDS_21291">
        <source>%1 items could not be read or are missing from the file</source>
        <translation>%1 Elemente konnten nicht gelesen werden oder fehlen in der Datei</translation>
    </message>
    <message id="IDS_21292">
        <source>the file's index leads into a part of the file that holds no data; items may be missing</source>
        <translation>der Index der Datei verweist auf einen Teil der Datei, der keine Daten enthält; Elemente können fehlen</translation>
    </message>
    <message id="IDS_21293">
        <source>Item could not be read, in folder %1: %2</source>
        <translation>Element konnte nicht gelesen werden, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21294">
        <source>Item missing from the file, in folder %1: %2</source>
        <translation>Element fehlt in der Datei, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21295">
        <source>Blocks read despite a failed checksum</source>
        <translation>Trotz fehlerhafter Prüfsumme gelesene Blöcke</translation>
    </message>
    <message id="IDS_21296">
        <source>Item read despite a failed checksum, in folder %1: %2</source>
        <translation>Element trotz fehlerhafter Prüfsumme gelesen, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21297">
        <source>Folder read despite a failed checksum: %1</source>
        <translation>Ordner trotz fehlerhafter Prüfsumme gelesen: %1</translation>
    </message>
    <message id="IDS_21300">
        <source>Customize Quick Access Toolbar...</source>
        <translation>Symbolleiste für den Schnellzugriff anpassen...</translation>
    </message>
    <message id="IDS_21301">
        <source>Customize the Ribbon...</source>
        <translation>Menüband anpassen...</translation>
    </message>
    <message id="IDS_21302">
        <source>Customize Ribbon</source>
        <translation>Menüband anpassen</translation>
    </message>
    <message id="IDS_21303">
        <source>Quick Access Toolbar</source>
        <translation>Symbolleiste für den Schnellzugriff</translation>
    </message>
    <message id="IDS_21304">
        <source>Choose commands from:</source>
        <translation>Befehle auswählen:</translation>
    </message>
    <message id="IDS_21305">
        <source>Popular Commands</source>
        <translation>Häufig verwendete Befehle</translation>
    </message>
    <message id="IDS_21306">
        <source>Commands not in the Ribbon</source>
        <translation>Befehle nicht im Menüband</translation>
    </message>
    <message id="IDS_21307">
        <source>All Commands</source>
        <translation>Alle Befehle</translation>
    </message>
    <message id="IDS_21308">
        <source>Add &gt;&gt;</source>
        <translation>Hinzufügen &gt;&gt;</translation>
    </message>
    <message id="IDS_21309">
        <source>&lt;&lt; Remove</source>
        <translation>&lt;&lt; Entfernen</translation>
    </message>
    <message id="IDS_21310">
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message id="IDS_21311">
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message id="IDS_21312">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="IDS_21313">
        <source>Customize the Ribbon:</source>
        <translation>Menüband anpassen:</translation>
    </message>
    <message id="IDS_21314">
        <source>Customize Quick Access Toolbar:</source>
        <translation>Symbolleiste für den Schnellzugriff anpassen:</translation>
    </message>
    <message id="IDS_21315">
        <source>Add to Quick Access Toolbar</source>
        <translation>Zur Symbolleiste für den Schnellzugriff hinzufügen</translation>
    </message>
    <message id="IDS_21316">
        <source>Remove from Quick Access Toolbar</source>
        <translation>Aus Symbolleiste für den Schnellzugriff entfernen</translation>
    </message>
    <message id="IDS_21320">
        <source>Recovered Deleted Items</source>
        <translation>Wiederhergestellte gelöschte Elemente</translation>
    </message>
    <message id="IDS_21321">
        <source>The split was stopped before its first item was written: no output file was kept.</source>
        <translation>Die Teilung wurde angehalten, bevor ihr erstes Element geschrieben war: Es wurde keine Ausgabedatei behalten.</translation>
    </message>
    <message id="IDS_21341">
        <source>Items Written From An Older Copy</source>
        <translation>Aus einer älteren Kopie geschriebene Elemente</translation>
    </message>
    <message id="IDS_21342">
        <source>Item written from an older copy, in folder %1: %2</source>
        <translation>Element aus einer älteren Kopie geschrieben, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21355">
        <source>Folders The File Lists That Were Not Written</source>
        <translation>In der Datei aufgeführte Ordner, die nicht geschrieben wurden</translation>
    </message>
    <message id="IDS_21356">
        <source>Folder the file lists not written: %1, in folder %2</source>
        <translation>In der Datei aufgeführter Ordner nicht geschrieben: %1, im Ordner %2</translation>
    </message>
    <message id="IDS_21357">
        <source>Items The File Lists That Were Not Written</source>
        <translation>In der Datei aufgeführte Elemente, die nicht geschrieben wurden</translation>
    </message>
    <message id="IDS_21358">
        <source>Item the file lists not written, in folder %1: %2</source>
        <translation>In der Datei aufgeführtes Element nicht geschrieben, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21359">
        <source>Items Not Written As The File Lists Them</source>
        <translation>Nicht wie in der Datei aufgeführt geschriebene Elemente</translation>
    </message>
    <message id="IDS_21360">
        <source>Item written in folder %1 where the file lists it in folder %2: %3</source>
        <translation>Element im Ordner %1 geschrieben, die Datei führt es im Ordner %2: %3</translation>
    </message>
    <message id="IDS_21361">
        <source>Item written %1 times, in folder %2: %3</source>
        <translation>Element %1-mal geschrieben, im Ordner %2: %3</translation>
    </message>
    <message id="IDS_21362">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by the node index: %3</source>
        <translation>Element laut Inhaltstabelle im Ordner %1, laut Knotenindex im Ordner %2: %3</translation>
    </message>
    <message id="IDS_21363">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by that folder's contents table: %3</source>
        <translation>Element in Ordner %1 von der Inhaltstabelle seines Ordners und in Ordner %2 von der Inhaltstabelle jenes Ordners aufgeführt: %3</translation>
    </message>
    <message id="IDS_21364">
        <source>Item the node index lists twice with different data, in folder %1: %2</source>
        <translation>Element, das der Knotenindex zweimal mit unterschiedlichen Daten aufführt, in Ordner %1: %2</translation>
    </message>
    <message id="IDS_21366">
        <source>Item written with other data than its folder's contents table lists, in folder %1: %2</source>
        <translation>Element, das mit anderen Daten geschrieben wurde, als die Inhaltstabelle seines Ordners aufführt, in Ordner %1: %2</translation>
    </message>
    <message id="IDS_21367">
        <source>Item not written: the split's criteria were tested on values that could not be read whole, in folder %1: %2</source>
        <translation>Element nicht geschrieben: Die Kriterien der Teilung wurden an Werten geprüft, die nicht vollständig gelesen werden konnten, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21440">
        <source>Item not written: its data is another item's than its folder's contents table lists, so the split's criteria could not be tested on it, in folder %1: %2</source>
        <translation>Element nicht geschrieben: Seine Daten sind die eines anderen Elements als des in der Inhaltstabelle seines Ordners aufgeführten, daher konnten die Kriterien der Teilung nicht daran geprüft werden, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21441">
        <source>Item not written: its dates disagree with its folder's contents table, so the split's criteria could not be tested on them, in folder %1: %2</source>
        <translation>Element nicht geschrieben: Seine Datumsangaben weichen von der Inhaltstabelle seines Ordners ab, daher konnten die Kriterien der Teilung nicht daran geprüft werden, im Ordner %1: %2</translation>
    </message>
    <message id="IDS_21430">
        <source>Folder whose parent folders in the node index lead back to itself, written as folder %1</source>
        <translation>Ordner, dessen übergeordnete Ordner im Knotenindex zu ihm selbst zurückführen, geschrieben als Ordner %1</translation>
    </message>
    <message id="IDS_21460">
        <source>mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="IDS_21461">
        <source>appointment</source>
        <translation>Termin</translation>
    </message>
    <message id="IDS_21462">
        <source>contact</source>
        <translation>Kontakt</translation>
    </message>
    <message id="IDS_21463">
        <source>distribution list</source>
        <translation>Verteilerliste</translation>
    </message>
    <message id="IDS_21464">
        <source>journal entry</source>
        <translation>Journaleintrag</translation>
    </message>
    <message id="IDS_21465">
        <source>note</source>
        <translation>Notiz</translation>
    </message>
    <message id="IDS_21466">
        <source>task</source>
        <translation>Aufgabe</translation>
    </message>
    <message id="IDS_21467">
        <source>%1 "%2" (node %3)</source>
        <translation>%1 „%2“ (Knoten %3)</translation>
    </message>
    <message id="IDS_21468">
        <source>%1 could not be read</source>
        <translation>%1 nicht lesbar</translation>
    </message>
    <message id="IDS_21469">
        <source>its list of subnodes</source>
        <translation>seine Liste der Unterknoten</translation>
    </message>
    <message id="IDS_21470">
        <source>some of its values</source>
        <translation>einige seiner Werte</translation>
    </message>
    <message id="IDS_21471">
        <source>%1 of its values</source>
        <translation>%1 seiner Werte</translation>
    </message>
    <message id="IDS_21472">
        <source>the names of %1 of its values</source>
        <translation>die Namen von %1 seiner Werte</translation>
    </message>
    <message id="IDS_21473">
        <source>its plain text body</source>
        <translation>sein Nur-Text-Inhalt</translation>
    </message>
    <message id="IDS_21474">
        <source>its RTF body</source>
        <translation>sein RTF-Inhalt</translation>
    </message>
    <message id="IDS_21475">
        <source>its HTML body</source>
        <translation>sein HTML-Inhalt</translation>
    </message>
    <message id="IDS_21476">
        <source>its property %1</source>
        <translation>seine Eigenschaft %1</translation>
    </message>
    <message id="IDS_21477">
        <source>its attachment table</source>
        <translation>seine Anlagentabelle</translation>
    </message>
    <message id="IDS_21478">
        <source>its recipient table</source>
        <translation>seine Empfängertabelle</translation>
    </message>
    <message id="IDS_21479">
        <source>the row of its attachment table of %1</source>
        <translation>die Zeile von %1 in seiner Anlagentabelle</translation>
    </message>
    <message id="IDS_21480">
        <source>attachment %1</source>
        <translation>Anlage %1</translation>
    </message>
    <message id="IDS_21481">
        <source>the list of subnodes of %1</source>
        <translation>die Liste der Unterknoten von %1</translation>
    </message>
    <message id="IDS_21482">
        <source>some of the values of %1</source>
        <translation>einige Werte von %1</translation>
    </message>
    <message id="IDS_21483">
        <source>%1 of the values of %2</source>
        <translation>%1 Werte von %2</translation>
    </message>
    <message id="IDS_21484">
        <source>the names of %1 of the values of %2</source>
        <translation>die Namen von %1 Werten von %2</translation>
    </message>
    <message id="IDS_21485">
        <source>the data of %1</source>
        <translation>die Daten von %1</translation>
    </message>
    <message id="IDS_21486">
        <source>property %1 of %2</source>
        <translation>Eigenschaft %1 von %2</translation>
    </message>
    <message id="IDS_21487">
        <source>the object of %1</source>
        <translation>das Objekt von %1</translation>
    </message>
    <message id="IDS_21488">
        <source>the message embedded in %1</source>
        <translation>die in %1 eingebettete Nachricht</translation>
    </message>
    <message id="IDS_21489">
        <source>No such file or directory</source>
        <translation>Datei oder Ordner nicht gefunden</translation>
    </message>
    <message id="IDS_21490">
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message id="IDS_21491">
        <source>No space left on device</source>
        <translation>Kein Speicherplatz mehr auf dem Gerät</translation>
    </message>
    <message id="IDS_21492">
        <source>Read-only file system</source>
        <translation>Schreibgeschütztes Dateisystem</translation>
    </message>
    <message id="IDS_21493">
        <source>Is a directory</source>
        <translation>Ist ein Ordner</translation>
    </message>
    <message id="IDS_21494">
        <source>Not a directory</source>
        <translation>Ist kein Ordner</translation>
    </message>
    <message id="IDS_21495">
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message id="IDS_21496">
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message id="IDS_21497">
        <source>File exists</source>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message id="IDS_21498">
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message id="IDS_21499">
        <source>System error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
    <message id="IDS_21420">
        <source>its property %1</source>
        <translation>seine Eigenschaft %1</translation>
    </message>
    <message id="IDS_21421">
        <source>property %1 of %2</source>
        <translation>Eigenschaft %1 von %2</translation>
    </message>
    <message id="IDS_21422">
        <source>its heap id names no allocation</source>
        <translation>ihre Heap-ID benennt keine Zuweisung</translation>
    </message>
    <message id="IDS_21423">
        <source>its type is none the format defines</source>
        <translation>ihr Typ ist keiner, den das Format definiert</translation>
    </message>
    <message id="IDS_21424">
        <source>its bytes are no value of its type</source>
        <translation>ihre Bytes sind kein Wert ihres Typs</translation>
    </message>
    <message id="IDS_21425">
        <source>another record gives the same property</source>
        <translation>ein anderer Datensatz gibt dieselbe Eigenschaft an</translation>
    </message>
    <message id="IDS_21426">
        <source>its record stands out of the key order</source>
        <translation>ihr Datensatz steht außerhalb der Schlüsselreihenfolge</translation>
    </message>
    <message id="IDS_21427">
        <source>the property set of its named value %1</source>
        <translation>der Eigenschaftssatz seines benannten Werts %1</translation>
    </message>
    <message id="IDS_21428">
        <source>the property set of named value %1 of %2</source>
        <translation>der Eigenschaftssatz des benannten Werts %1 von %2</translation>
    </message>
    <message id="IDS_21429">
        <source>its RTF body in full (its stream does not match the sizes its header gives)</source>
        <translation>sein RTF-Text vollständig (sein Datenstrom passt nicht zu den Größen in seinem Kopf)</translation>
    </message>
    <message id="IDS_21500">
        <source>No output file was kept.</source>
        <translation>Es wurde keine Ausgabedatei behalten.</translation>
    </message>
    <message id="IDS_21501">
        <source>Select the folder to save the log report in:</source>
        <translation>Wählen Sie den Ordner, in dem der Protokollbericht gespeichert wird:</translation>
    </message>
    <message id="IDS_21502">
        <source>The split did not start: a job of several files is saved as a batch file before it starts.</source>
        <translation>Die Teilung wurde nicht gestartet: Ein Auftrag mit mehreren Dateien wird vor dem Start als Batchdatei gespeichert.</translation>
    </message>
    <message id="IDS_21503">
        <source>property %1 of %2 (its row in the attachment table gives it otherwise)</source>
        <translation>Eigenschaft %1 von %2 (ihre Zeile in der Anlagentabelle gibt sie anders an)</translation>
    </message>
    <message id="IDS_21504">
        <source>another record names the same heap allocation</source>
        <translation>ein anderer Datensatz benennt dieselbe Heap-Zuordnung</translation>
    </message>
    <message id="IDS_21520">
        <source>the store refused its folder's items</source>
        <translation>der Speicher hat die Elemente seines Ordners verweigert</translation>
    </message>
    <message id="IDS_21521">
        <source>the store refused to create it</source>
        <translation>der Speicher hat das Anlegen verweigert</translation>
    </message>
    <message id="IDS_21522">
        <source>the store refused its class or flags</source>
        <translation>der Speicher hat seine Klasse oder seine Kennzeichen verweigert</translation>
    </message>
    <message id="IDS_21523">
        <source>the store refused to save it</source>
        <translation>der Speicher hat das Sichern verweigert</translation>
    </message>
    <message id="IDS_21524">
        <source>the store gave no entry id for it</source>
        <translation>der Speicher hat keine Eintrags-ID für das Element geliefert</translation>
    </message>
    <message id="IDS_21525">
        <source>a message it embeds was written incompletely</source>
        <translation>eine darin eingebettete Nachricht wurde unvollständig geschrieben</translation>
    </message>
    <message id="IDS_21526">
        <source>attachment &quot;%1&quot; holds %2 bytes, more than one value of a PST file holds</source>
        <translation>Anlage „%1“ umfasst %2 Byte, mehr als ein Wert einer PST-Datei aufnehmen kann</translation>
    </message>
    <message id="IDS_21527">
        <source>the store refused property %1</source>
        <translation>der Speicher hat die Eigenschaft %1 verweigert</translation>
    </message>
    <message id="IDS_21528">
        <source>the store refused call %1</source>
        <translation>der Speicher hat den Aufruf %1 verweigert</translation>
    </message>
    <message id="IDS_21529">
        <source>the store gave no id for named property %1</source>
        <translation>der Speicher hat keine ID für die benannte Eigenschaft %1 geliefert</translation>
    </message>
    <message id="IDS_21530">
        <source>the store refused to remove property %1</source>
        <translation>der Speicher hat das Entfernen der Eigenschaft %1 verweigert</translation>
    </message>
    <message id="IDS_21531">
        <source>the store refused the recipient list</source>
        <translation>der Speicher hat die Empfängerliste verweigert</translation>
    </message>
    <message id="IDS_21532">
        <source>the store refused recipient &quot;%1&quot;</source>
        <translation>der Speicher hat den Empfänger „%1“ verweigert</translation>
    </message>
    <message id="IDS_21533">
        <source>the store refused list member &quot;%1&quot;</source>
        <translation>der Speicher hat das Listenmitglied „%1“ verweigert</translation>
    </message>
    <message id="IDS_21534">
        <source>the store refused the attendees</source>
        <translation>der Speicher hat die Teilnehmer verweigert</translation>
    </message>
    <message id="IDS_21535">
        <source>the store refused the update of the recipients</source>
        <translation>der Speicher hat die Aktualisierung der Empfänger verweigert</translation>
    </message>
    <message id="IDS_21536">
        <source>the store refused the list's name</source>
        <translation>der Speicher hat den Namen der Liste verweigert</translation>
    </message>
    <message id="IDS_21537">
        <source>the store refused the RTF body</source>
        <translation>der Speicher hat den RTF-Inhalt verweigert</translation>
    </message>
    <message id="IDS_21538">
        <source>the store refused the attachment list</source>
        <translation>der Speicher hat die Anlagenliste verweigert</translation>
    </message>
    <message id="IDS_21539">
        <source>the store refused the contact picture</source>
        <translation>der Speicher hat das Kontaktbild verweigert</translation>
    </message>
    <message id="IDS_21540">
        <source>the store refused attachment &quot;%1&quot;</source>
        <translation>der Speicher hat die Anlage „%1“ verweigert</translation>
    </message>
    <message id="IDS_21541">
        <source>the store refused property %1 of attachment &quot;%2&quot;</source>
        <translation>der Speicher hat die Eigenschaft %1 der Anlage „%2“ verweigert</translation>
    </message>
    <message id="IDS_21542">
        <source>the store refused to hide attachment &quot;%1&quot;</source>
        <translation>der Speicher hat das Ausblenden der Anlage „%1“ verweigert</translation>
    </message>
    <message id="IDS_21543">
        <source>the store refused to save attachment &quot;%1&quot;</source>
        <translation>der Speicher hat das Sichern der Anlage „%1“ verweigert</translation>
    </message>
    <message id="IDS_21544">
        <source>the store refused column %1 of the attachment table</source>
        <translation>der Speicher hat die Spalte %1 der Anlagentabelle verweigert</translation>
    </message>
    <message id="IDS_21545">
        <source>the store refused to open the copy of an embedded message</source>
        <translation>der Speicher hat das Öffnen der Kopie einer eingebetteten Nachricht verweigert</translation>
    </message>
    <message id="IDS_21546">
        <source>the store refused to attach embedded message &quot;%1&quot;</source>
        <translation>der Speicher hat das Anhängen der eingebetteten Nachricht „%1“ verweigert</translation>
    </message>
    <message id="IDS_21547">
        <source>the store refused to delete the held copy of an embedded message</source>
        <translation>der Speicher hat das Löschen der Zwischenkopie einer eingebetteten Nachricht verweigert</translation>
    </message>
    <message id="IDS_21548">
        <source>the store refused the note's colour</source>
        <translation>der Speicher hat die Farbe der Notiz verweigert</translation>
    </message>
    <message id="IDS_21549">
        <source>the store refused the note's position or size</source>
        <translation>der Speicher hat die Position oder Größe der Notiz verweigert</translation>
    </message>
    <message id="IDS_21550">
        <source>%1: not a valid folder name</source>
        <translation>%1: kein gültiger Ordnername</translation>
    </message>
    <message id="IDS_21551">
        <source>the sorted block rows could not be read back</source>
        <translation>die sortierten Blockzeilen konnten nicht zurückgelesen werden</translation>
    </message>
    <message id="IDS_21552">
        <source>the block copies of the scan could not be read back</source>
        <translation>die beim Scan gefundenen Blockkopien konnten nicht zurückgelesen werden</translation>
    </message>
    <message id="IDS_21553">
        <source>the index's blocks could not be read back from their scratch file</source>
        <translation>die Blöcke des Index konnten nicht aus ihrer temporären Datei zurückgelesen werden</translation>
    </message>
    <message id="IDS_21554">
        <source>The folder %1 could not be created: %2</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message id="IDS_21555">
        <source>The folder %1 could not be opened: %2</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message id="IDS_21556">
        <source>The folder %1 could not be inspected: %2</source>
        <translation>Der Ordner %1 konnte nicht geprüft werden: %2</translation>
    </message>
    <message id="IDS_21557">
        <source>The folder %1 is not owned by this user: %2</source>
        <translation>Der Ordner %1 gehört nicht diesem Benutzer: %2</translation>
    </message>
    <message id="IDS_21558">
        <source>The folder %1 could not be made private: %2</source>
        <translation>Der Zugriff auf den Ordner %1 konnte nicht auf den Eigentümer beschränkt werden: %2</translation>
    </message>
    <message id="IDS_21559">
        <source>a write error</source>
        <translation>ein Schreibfehler</translation>
    </message>
    <message id="IDS_21560">
        <source>its RTF body as stored (its stream fails its own checksum)</source>
        <translation>sein RTF-Text wie gespeichert (sein Datenstrom besteht seine eigene Prüfsumme nicht)</translation>
    </message>
    <message id="IDS_21561">
        <source>its subnode id names no subnode a value is kept in</source>
        <translation>seine Unterknoten-ID benennt keinen Unterknoten, in dem ein Wert gespeichert wird</translation>
    </message>
    <message id="IDS_21562">
        <source>another record names the same subnode</source>
        <translation>ein anderer Datensatz benennt denselben Unterknoten</translation>
    </message>
    <message id="IDS_21570">
        <source>the name of its named value %1 (the name map's two copies of it disagree)</source>
        <translation>der Name seines benannten Werts %1 (die beiden Kopien der Namenszuordnung stimmen nicht überein)</translation>
    </message>
    <message id="IDS_21571">
        <source>the name of named value %1 of %2 (the name map's two copies of it disagree)</source>
        <translation>der Name des benannten Werts %1 von %2 (die beiden Kopien der Namenszuordnung stimmen nicht überein)</translation>
    </message>
    <message id="IDS_21572">
        <source>Folder written as %1 where its parent's hierarchy table names it %2, in folder %3</source>
        <translation>Ordner als %1 geschrieben, wo die Hierarchietabelle seines übergeordneten Ordners ihn %2 nennt, im Ordner %3</translation>
    </message>
    <message id="IDS_21600">
        <source>the store library's reason %1</source>
        <translation>Grund %1 der Speicherbibliothek</translation>
    </message>
    <message id="IDS_21601">
        <source>the file ends early</source>
        <translation>die Datei endet vorzeitig</translation>
    </message>
    <message id="IDS_21602">
        <source>a range past the kept bytes</source>
        <translation>ein Bereich hinter den gespeicherten Bytes</translation>
    </message>
    <message id="IDS_21603">
        <source>the system wrote nothing</source>
        <translation>das System hat nichts geschrieben</translation>
    </message>
    <message id="IDS_21604">
        <source>cannot create %1</source>
        <translation>%1 kann nicht erstellt werden</translation>
    </message>
    <message id="IDS_21605">
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message id="IDS_21606">
        <source>cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message id="IDS_21607">
        <source>cannot size %1</source>
        <translation>die Größe von %1 kann nicht festgelegt werden</translation>
    </message>
    <message id="IDS_21608">
        <source>cannot sync %1</source>
        <translation>%1 kann nicht auf den Datenträger geschrieben werden</translation>
    </message>
    <message id="IDS_21609">
        <source>the file is closed</source>
        <translation>die Datei ist geschlossen</translation>
    </message>
    <message id="IDS_21610">
        <source>the file would pass the size limit of its layout</source>
        <translation>die Datei würde die Größengrenze ihres Formats überschreiten</translation>
    </message>
    <message id="IDS_21611">
        <source>a value larger than 4 GB cannot be stored</source>
        <translation>ein Wert über 4 GB kann nicht gespeichert werden</translation>
    </message>
    <message id="IDS_21612">
        <source>data too large for a two-level block tree</source>
        <translation>Daten zu groß für einen Blockbaum mit zwei Ebenen</translation>
    </message>
    <message id="IDS_21613">
        <source>a leaf larger than a block</source>
        <translation>ein Blatt, das größer als ein Block ist</translation>
    </message>
    <message id="IDS_21614">
        <source>block data too large</source>
        <translation>Blockdaten zu groß</translation>
    </message>
    <message id="IDS_21615">
        <source>a placement larger than the write buffer</source>
        <translation>eine Platzierung, die größer als der Schreibpuffer ist</translation>
    </message>
    <message id="IDS_21616">
        <source>an unknown block</source>
        <translation>ein unbekannter Block</translation>
    </message>
    <message id="IDS_21617">
        <source>a block past the block index</source>
        <translation>ein Block hinter dem Blockindex</translation>
    </message>
    <message id="IDS_21618">
        <source>a compressed block does not inflate</source>
        <translation>ein komprimierter Block lässt sich nicht entpacken</translation>
    </message>
    <message id="IDS_21619">
        <source>a damaged block list</source>
        <translation>eine beschädigte Blockliste</translation>
    </message>
    <message id="IDS_21620">
        <source>a short block list</source>
        <translation>eine zu kurze Blockliste</translation>
    </message>
    <message id="IDS_21621">
        <source>a short internal block</source>
        <translation>ein zu kurzer interner Block</translation>
    </message>
    <message id="IDS_21622">
        <source>a damaged subnode list</source>
        <translation>eine beschädigte Unterknotenliste</translation>
    </message>
    <message id="IDS_21623">
        <source>a short subnode list</source>
        <translation>eine zu kurze Unterknotenliste</translation>
    </message>
    <message id="IDS_21624">
        <source>a short subnode index</source>
        <translation>ein zu kurzer Unterknotenindex</translation>
    </message>
    <message id="IDS_21625">
        <source>the kept block records could not be read back</source>
        <translation>die gespeicherten Blockeinträge konnten nicht zurückgelesen werden</translation>
    </message>
    <message id="IDS_21626">
        <source>the kept block records could not be changed</source>
        <translation>die gespeicherten Blockeinträge konnten nicht geändert werden</translation>
    </message>
    <message id="IDS_21627">
        <source>the kept message nodes could not be read back</source>
        <translation>die gespeicherten Nachrichtenknoten konnten nicht zurückgelesen werden</translation>
    </message>
    <message id="IDS_21628">
        <source>the kept message nodes could not be changed</source>
        <translation>die gespeicherten Nachrichtenknoten konnten nicht geändert werden</translation>
    </message>
    <message id="IDS_21629">
        <source>the kept table rows could not be read back</source>
        <translation>die gespeicherten Tabellenzeilen konnten nicht zurückgelesen werden</translation>
    </message>
    <message id="IDS_21630">
        <source>a heap page could not be read back</source>
        <translation>eine Heap-Seite konnte nicht zurückgelesen werden</translation>
    </message>
    <message id="IDS_21631">
        <source>the table's row index could not be read back</source>
        <translation>der Zeilenindex der Tabelle konnte nicht zurückgelesen werden</translation>
    </message>
    <message id="IDS_21632">
        <source>a heap with a damaged first page</source>
        <translation>ein Heap mit beschädigter erster Seite</translation>
    </message>
    <message id="IDS_21633">
        <source>a damaged heap id</source>
        <translation>eine beschädigte Heap-ID</translation>
    </message>
    <message id="IDS_21634">
        <source>a missing subnode</source>
        <translation>ein fehlender Unterknoten</translation>
    </message>
    <message id="IDS_21635">
        <source>a damaged value</source>
        <translation>ein beschädigter Wert</translation>
    </message>
    <message id="IDS_21636">
        <source>not a property context</source>
        <translation>kein Eigenschaftskontext</translation>
    </message>
    <message id="IDS_21637">
        <source>a branch of a property context's B-tree cannot be read</source>
        <translation>ein Zweig des B-Baums eines Eigenschaftskontexts kann nicht gelesen werden</translation>
    </message>
    <message id="IDS_21638">
        <source>not a table context</source>
        <translation>kein Tabellenkontext</translation>
    </message>
    <message id="IDS_21639">
        <source>a table column lies outside the row or does not fit its type</source>
        <translation>eine Tabellenspalte liegt außerhalb der Zeile oder passt nicht zu ihrem Typ</translation>
    </message>
    <message id="IDS_21640">
        <source>a table with a damaged row index</source>
        <translation>eine Tabelle mit beschädigtem Zeilenindex</translation>
    </message>
    <message id="IDS_21641">
        <source>a table with empty rows</source>
        <translation>eine Tabelle mit leeren Zeilen</translation>
    </message>
    <message id="IDS_21642">
        <source>a table's row index points outside its rows</source>
        <translation>der Zeilenindex einer Tabelle zeigt außerhalb ihrer Zeilen</translation>
    </message>
    <message id="IDS_21643">
        <source>a table row's id differs from its index entry</source>
        <translation>die ID einer Tabellenzeile weicht von ihrem Indexeintrag ab</translation>
    </message>
    <message id="IDS_21644">
        <source>the value does not match the property's type</source>
        <translation>der Wert passt nicht zum Typ der Eigenschaft</translation>
    </message>
    <message id="IDS_21645">
        <source>the message belongs to no store</source>
        <translation>die Nachricht gehört zu keinem Speicher</translation>
    </message>
    <message id="IDS_21646">
        <source>the store is closed</source>
        <translation>der Speicher ist geschlossen</translation>
    </message>
    <message id="IDS_21647">
        <source>the store is already closed</source>
        <translation>der Speicher ist bereits geschlossen</translation>
    </message>
    <message id="IDS_21648">
        <source>an embedded message is saved with the message that holds it</source>
        <translation>eine eingebettete Nachricht wird mit der Nachricht gespeichert, die sie enthält</translation>
    </message>
    <message id="IDS_21649">
        <source>a folder needs a name</source>
        <translation>ein Ordner braucht einen Namen</translation>
    </message>
    <message id="IDS_21650">
        <source>a folder of that name already exists</source>
        <translation>ein Ordner mit diesem Namen existiert bereits</translation>
    </message>
    <message id="IDS_21651">
        <source>the store's own folders cannot be deleted</source>
        <translation>die eigenen Ordner des Speichers können nicht gelöscht werden</translation>
    </message>
    <message id="IDS_21652">
        <source>no such folder</source>
        <translation>kein solcher Ordner</translation>
    </message>
    <message id="IDS_21653">
        <source>no such parent folder</source>
        <translation>kein solcher übergeordneter Ordner</translation>
    </message>
    <message id="IDS_21654">
        <source>a named property needs a name</source>
        <translation>eine benannte Eigenschaft braucht einen Namen</translation>
    </message>
    <message id="IDS_21655">
        <source>the store has no named-property ids left</source>
        <translation>der Speicher hat keine IDs für benannte Eigenschaften mehr</translation>
    </message>
    <message id="IDS_21656">
        <source>the attachment's data could not be produced</source>
        <translation>die Daten der Anlage konnten nicht bereitgestellt werden</translation>
    </message>
    <message id="IDS_21657">
        <source>the message's folder no longer exists</source>
        <translation>der Ordner der Nachricht existiert nicht mehr</translation>
    </message>
    <message id="IDS_21658">
        <source>the message was deleted</source>
        <translation>die Nachricht wurde gelöscht</translation>
    </message>
    <message id="IDS_21659">
        <source>no such message</source>
        <translation>keine solche Nachricht</translation>
    </message>
    <message id="IDS_21660">
        <source>the attachment table names a missing attachment</source>
        <translation>die Anlagentabelle nennt eine fehlende Anlage</translation>
    </message>
    <message id="IDS_21661">
        <source>an embedded message's node is missing</source>
        <translation>der Knoten einer eingebetteten Nachricht fehlt</translation>
    </message>
    <message id="IDS_21662">
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message id="IDS_21681">
        <source>its recipients as its To, Cc and Bcc lists name them</source>
        <translation>seine Empfänger, wie seine An-, Cc- und Bcc-Listen sie nennen</translation>
    </message>
    <message id="IDS_21682">
        <source>the data of %1 at the length its attachment size allows</source>
        <translation>die Daten von %1 in der Länge, die ihre Anlagengröße zulässt</translation>
    </message>
    <message id="IDS_21683">
        <source>Item written with a value other than its folder's contents table lists (property %3), in folder %1: %2</source>
        <translation>Element, das mit einem anderen Wert geschrieben wurde, als die Inhaltstabelle seines Ordners aufführt (Eigenschaft %3), in Ordner %1: %2</translation>
    </message>
    <message id="IDS_21663">
        <source>its type is not the one its property has</source>
        <translation>ihr Typ ist nicht der ihrer Eigenschaft</translation>
    </message>
    <message id="IDS_21664">
        <source>the entry id beside it gives the address otherwise</source>
        <translation>die Eintrags-ID daneben gibt die Adresse anders an</translation>
    </message>
    <message id="IDS_21690">
        <source>its search key does not give the address type and address beside it</source>
        <translation>sein Suchschlüssel gibt Adresstyp und Adresse daneben nicht wieder</translation>
    </message>
    <message id="IDS_21691">
        <source>it is empty while the address beside it gives one</source>
        <translation>er ist leer, obwohl die Adresse daneben einen ergibt</translation>
    </message>
    <message id="IDS_21692">
        <source>it is empty while the subject gives one</source>
        <translation>er ist leer, obwohl der Betreff einen ergibt</translation>
    </message>
    <message id="IDS_21735">
        <source>it is not the subject without its prefix</source>
        <translation>er ist nicht der Betreff ohne sein Präfix</translation>
    </message>
    <message id="IDS_21736">
        <source>it is not the address beside it, whose type is SMTP</source>
        <translation>sie ist nicht die Adresse daneben, deren Typ SMTP ist</translation>
    </message>
    <message id="IDS_21737">
        <source>its property never takes this value</source>
        <translation>seine Eigenschaft nimmt diesen Wert nie an</translation>
    </message>
    <message id="IDS_21710">
        <source>it is empty while another value of the item gives it</source>
        <translation>er ist leer, obwohl ein anderer Wert des Elements ihn ergibt</translation>
    </message>
    <message id="IDS_21711">
        <source>it is not the code page of the character set its HTML body names</source>
        <translation>er ist nicht die Codepage des Zeichensatzes, den sein HTML-Text nennt</translation>
    </message>
    <message id="IDS_21712">
        <source>another value of the item that repeats it gives it otherwise</source>
        <translation>ein anderer Wert des Elements, der ihn wiederholt, gibt ihn anders an</translation>
    </message>
    <message id="IDS_21713">
        <source>the item's message class never has it</source>
        <translation>die Nachrichtenklasse des Elements hat ihn nie</translation>
    </message>
    <message id="IDS_21714">
        <source>its allocation is empty, unlike the item's other empty values</source>
        <translation>seine Zuordnung ist leer, anders als die übrigen leeren Werte des Elements</translation>
    </message>
    <message id="IDS_21715">
        <source>it holds the value of another property of the item</source>
        <translation>er enthält den Wert einer anderen Eigenschaft des Elements</translation>
    </message>
    <message id="IDS_21716">
        <source>its language's code page is not the one its RTF body is written in</source>
        <translation>die Codepage seiner Sprache ist nicht die, in der sein RTF-Text geschrieben ist</translation>
    </message>
    <message id="IDS_21721">
        <source>the two display names of its recipient differ</source>
        <translation>die beiden Anzeigenamen ihres Empfängers unterscheiden sich</translation>
    </message>
    <message id="IDS_21722">
        <source>the file's index page at offset %1 gives counts its tree does not have (its entry size, most entries, count or level): what it lists was not read; items may be missing or misplaced</source>
        <translation>die Indexseite der Datei an Offset %1 gibt Zählwerte an, die ihr Baum nicht hat (Eintragsgröße, Höchstzahl der Einträge, Anzahl oder Ebene): was sie auflistet, wurde nicht gelesen; Elemente können fehlen oder falsch eingeordnet sein</translation>
    </message>
    <message id="IDS_21723">
        <source>its id is no standard property's, and the property beside it, of its type, is missing</source>
        <translation>seine Kennung gehört zu keiner Standardeigenschaft, und die Eigenschaft daneben, von seinem Typ, fehlt</translation>
    </message>
    <message id="IDS_21724">
        <source>its bytes are not the size its property always has</source>
        <translation>seine Bytes haben nicht die Größe, die seine Eigenschaft immer hat</translation>
    </message>
    <message id="IDS_21730">
        <source>it is gone while another value of the item gives it</source>
        <translation>er fehlt, obwohl ein anderer Wert des Elements ihn ergibt</translation>
    </message>
    <message id="IDS_21693">
        <source>the value kept in subnode %1, which none of its records names</source>
        <translation>den Wert in Unterknoten %1, den keiner seiner Einträge nennt</translation>
    </message>
    <message id="IDS_21694">
        <source>the value kept in subnode %1 of %2, which none of its records names</source>
        <translation>den Wert in Unterknoten %1 von %2, den keiner seiner Einträge nennt</translation>
    </message>
    <message id="IDS_21700">
        <source>Items whose blocks the block index disputes</source>
        <translation>Elemente, deren Blöcke der Blockindex bestreitet</translation>
    </message>
    <message id="IDS_21701">
        <source>Block %1 is stored as %2 bytes where the block index gives %3: what names it was read as stored</source>
        <translation>Block %1 ist mit %2 Bytes gespeichert, wo der Blockindex %3 angibt: was ihn nennt, wurde wie gespeichert gelesen</translation>
    </message>
    <message id="IDS_21702">
        <source>Block %1 is named %2 times where the block index allows %3: which of the items naming it is damaged cannot be told</source>
        <translation>Block %1 wird %2-mal genannt, wo der Blockindex %3 erlaubt: welches der Elemente, die ihn nennen, beschädigt ist, lässt sich nicht sagen</translation>
    </message>
    <message id="IDS_21703">
        <source>Item naming it, in folder %1</source>
        <translation>Element, das ihn nennt, im Ordner %1</translation>
    </message>
    <message id="IDS_21704">
        <source>the file's index names page %3 at offset %1, where page %2 lies, an older or another page: what it lists was not read; items may be missing or misplaced</source>
        <translation>der Index der Datei nennt Seite %3 an Offset %1, wo Seite %2 liegt, eine ältere oder andere Seite: was sie auflistet, wurde nicht gelesen; Elemente können fehlen oder falsch eingeordnet sein</translation>
    </message>
    <message id="IDS_21725">
        <source>the values of %1 in full (they add up to less than its attachment size)</source>
        <translation>die Werte von %1 vollständig (sie ergeben zusammen weniger als ihre Anlagengröße)</translation>
    </message>
    <message id="IDS_21740">
        <source>Folder whose own data could not be read, written from an older copy of it: %1</source>
        <translation>Ordner, dessen eigene Daten nicht gelesen werden konnten, aus einer älteren Kopie geschrieben: %1</translation>
    </message>
</context>
</TS>
