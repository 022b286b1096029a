<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>Pelmora</name>
    <message id="IDS_100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>Inizializzazione OLE non riuscita. Verificare che le librerie OLE siano della versione corretta.</translation>
    </message>
    <message id="IDS_102">
        <source>Stop Process</source>
        <translation>Interrompi elaborazione</translation>
    </message>
    <message id="IDS_103">
        <source>Index</source>
        <translation>N.</translation>
    </message>
    <message id="IDS_104">
        <source>File Name</source>
        <translation>Nome file</translation>
    </message>
    <message id="IDS_105">
        <source>File Path</source>
        <translation>Percorso file</translation>
    </message>
    <message id="IDS_106">
        <source>Start Date</source>
        <translation>Data iniziale</translation>
    </message>
    <message id="IDS_107">
        <source>Apply Upto File Index</source>
        <translation>Applica fino al n.</translation>
    </message>
    <message id="IDS_108">
        <source>End Date</source>
        <translation>Data finale</translation>
    </message>
    <message id="IDS_109">
        <source>Apply Upto File Index</source>
        <translation>Applica fino al n.</translation>
    </message>
    <message id="IDS_110">
        <source>Destination Path</source>
        <translation>Percorso di destinazione</translation>
    </message>
    <message id="IDS_111">
        <source>Apply Upto File Index</source>
        <translation>Applica fino al n.</translation>
    </message>
    <message id="IDS_112">
        <source>Click on size and/or destination path column and change value. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Fare clic sulla colonna della dimensione o del percorso di destinazione per modificarne il valore. Per applicare gli stessi criteri a più file, scegliere il numero dell'ultimo file in "Applica fino al n.".</translation>
    </message>
    <message id="IDS_113">
        <source>Batch Files (*.DAT)|*.DAT||</source>
        <translation>File batch (*.DAT)|*.DAT||</translation>
    </message>
    <message id="IDS_114">
        <source>Batch File (*.DAT)|*.DAT|Input File (*.TXT)|*.TXT||</source>
        <translation>File batch (*.DAT)|*.DAT|File di input (*.TXT)|*.TXT||</translation>
    </message>
    <message id="IDS_115">
        <source>Select a valid destination path.</source>
        <translation>Selezionare un percorso di destinazione valido.</translation>
    </message>
    <message id="IDS_116">
        <source>Split Size (GB)</source>
        <translation>Dimensione di divisione (GB)</translation>
    </message>
    <message id="IDS_117">
        <source>Apply Upto File Index</source>
        <translation>Applica fino al n.</translation>
    </message>
    <message id="IDS_118">
        <source>Adding file : %1.</source>
        <translation>Aggiunta del file: %1.</translation>
    </message>
    <message id="IDS_119">
        <source>Do you want to exit?</source>
        <translation>Uscire dal programma?</translation>
    </message>
    <message id="IDS_120">
        <source>Select Destination:</source>
        <translation>Seleziona destinazione:</translation>
    </message>
    <message id="IDS_121">
        <source>Change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Fare clic sulla cella della tabella per modificare "Data iniziale", "Data finale" o "Percorso di destinazione". Per applicare gli stessi criteri a più file, scegliere il numero dell'ultimo file in "Applica fino al n.".</translation>
    </message>
    <message id="IDS_122">
        <source>Invalid batch file. Select a valid batch file.</source>
        <translation>File batch non valido. Selezionare un file batch valido.</translation>
    </message>
    <message id="IDS_123">
        <source>Error opening batch file.</source>
        <translation>Impossibile aprire il file batch.</translation>
    </message>
    <message id="IDS_124">
        <source>Another instance of this application is already running.</source>
        <translation>Un'altra istanza di questa applicazione è già in esecuzione.</translation>
    </message>
    <message id="IDS_126">
        <source>Select source PST.</source>
        <translation>Selezionare il file PST di origine.</translation>
    </message>
    <message id="IDS_127">
        <source>Select single PST file.</source>
        <translation>Selezionare un solo file PST.</translation>
    </message>
    <message id="IDS_128">
        <source>Select number of months between 1 to 204.</source>
        <translation>Selezionare un numero di mesi compreso tra 1 e 204.</translation>
    </message>
    <message id="IDS_130">
        <source>Log Report Saved</source>
        <translation>Rapporto salvato</translation>
    </message>
    <message id="IDS_131">
        <source>MS Oulook is already open. Please close MS Outlook to run this application.</source>
        <translation>MS Outlook è già aperto. Chiudere MS Outlook per eseguire questa applicazione.</translation>
    </message>
    <message id="IDS_132">
        <source>Error opening file.</source>
        <translation>Impossibile aprire il file.</translation>
    </message>
    <message id="IDS_133">
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message id="IDS_134">
        <source>Wait while software analyses selected file...</source>
        <translation>Attendere l'analisi del file selezionato...</translation>
    </message>
    <message id="IDS_136">
        <source>Software needs to restart to update configuration.
Select the PST files again after the software restarts.</source>
        <translation>Il software deve essere riavviato per aggiornare la configurazione.
Dopo il riavvio selezionare di nuovo i file PST.</translation>
    </message>
    <message id="IDS_137">
        <source>Batch File</source>
        <translation>File batch</translation>
    </message>
    <message id="IDS_138">
        <source>Status :</source>
        <translation>Stato:</translation>
    </message>
    <message id="IDS_139">
        <source>Install MS Outlook to proceed further.</source>
        <translation>Installare MS Outlook per continuare.</translation>
    </message>
    <message id="IDS_140">
        <source>Scanning file %1...</source>
        <translation>Analisi del file %1...</translation>
    </message>
    <message id="IDS_141">
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message id="IDS_142">
        <source>Not a valid PST file.</source>
        <translation>Non è un file PST valido.</translation>
    </message>
    <message id="IDS_144">
        <source>Source File</source>
        <translation>File di origine</translation>
    </message>
    <message id="IDS_145">
        <source>Splitted File</source>
        <translation>File diviso</translation>
    </message>
    <message id="IDS_146">
        <source>Splitting PST file %1...</source>
        <translation>Divisione del file PST %1...</translation>
    </message>
    <message id="IDS_147">
        <source>Getting folder list...</source>
        <translation>Lettura dell'elenco delle cartelle...</translation>
    </message>
    <message id="IDS_148">
        <source>Getting email id list...</source>
        <translation>Lettura dell'elenco degli indirizzi e-mail...</translation>
    </message>
    <message id="IDS_150">
        <source>Total Items</source>
        <translation>Elementi totali</translation>
    </message>
    <message id="IDS_151">
        <source>Splitted Items</source>
        <translation>Elementi divisi</translation>
    </message>
    <message id="IDS_152">
        <source>Total Contacts</source>
        <translation>Contatti totali</translation>
    </message>
    <message id="IDS_153">
        <source>Total Distribution List</source>
        <translation>Liste di distribuzione totali</translation>
    </message>
    <message id="IDS_154">
        <source>Total Mails</source>
        <translation>Messaggi totali</translation>
    </message>
    <message id="IDS_155">
        <source>Total Notes</source>
        <translation>Note totali</translation>
    </message>
    <message id="IDS_156">
        <source>Total Journals</source>
        <translation>Voci del diario totali</translation>
    </message>
    <message id="IDS_157">
        <source>Total Distribution Lists</source>
        <translation>Liste di distribuzione totali</translation>
    </message>
    <message id="IDS_158">
        <source>Total Contacts</source>
        <translation>Contatti totali</translation>
    </message>
    <message id="IDS_159">
        <source>Total Calendar Items</source>
        <translation>Elementi del calendario totali</translation>
    </message>
    <message id="IDS_160">
        <source>Set split size less than the PST size.</source>
        <translation>Impostare una dimensione di divisione inferiore alla dimensione del file PST.</translation>
    </message>
    <message id="IDS_161">
        <source>Select split option.</source>
        <translation>Selezionare un'opzione di divisione.</translation>
    </message>
    <message id="IDS_162">
        <source>Select email ids for splitting.</source>
        <translation>Selezionare gli indirizzi e-mail da dividere.</translation>
    </message>
    <message id="IDS_163">
        <source>Splitting completed.</source>
        <translation>Divisione completata.</translation>
    </message>
    <message id="IDS_164">
        <source>Select a folder to split PST.</source>
        <translation>Selezionare una cartella del file PST da dividere.</translation>
    </message>
    <message id="IDS_165">
        <source>Do you want to stop the current process?

This process cannot be resumed from current state and has to be restarted.</source>
        <translation>Interrompere l'elaborazione in corso?

Non potrà riprendere da questo punto e dovrà essere riavviata.</translation>
    </message>
    <message id="IDS_167">
        <source>No log available to save.</source>
        <translation>Nessun rapporto da salvare.</translation>
    </message>
    <message id="IDS_168">
        <source>Collecting Mailbox Objects...</source>
        <translation>Raccolta degli oggetti della cassetta postale...</translation>
    </message>
    <message id="IDS_177">
        <source>Split size</source>
        <translation>Dimensione di divisione</translation>
    </message>
    <message id="IDS_179">
        <source>Split Complete</source>
        <translation>Divisione completata</translation>
    </message>
    <message id="IDS_181">
        <source>Select Mail Id</source>
        <translation>Seleziona indirizzo e-mail</translation>
    </message>
    <message id="IDS_184">
        <source>Split PST</source>
        <translation>Dividi PST</translation>
    </message>
    <message id="IDS_186">
        <source>Reset</source>
        <translation>Reimposta</translation>
    </message>
    <message id="IDS_188">
        <source>Select PST</source>
        <translation>Seleziona PST</translation>
    </message>
    <message id="IDS_190">
        <source>File Exists</source>
        <translation>Il file esiste</translation>
    </message>
    <message id="IDS_192">
        <source>Select Destination</source>
        <translation>Seleziona destinazione</translation>
    </message>
    <message id="IDS_229">
        <source>Total Tasks</source>
        <translation>Attività totali</translation>
    </message>
    <message id="IDS_238">
        <source>Log Report</source>
        <translation>Rapporto</translation>
    </message>
    <message id="IDS_240">
        <source>Log Location</source>
        <translation>Posizione del rapporto</translation>
    </message>
    <message id="IDS_243">
        <source>Adding folder %1...</source>
        <translation>Aggiunta della cartella %1...</translation>
    </message>
    <message id="IDS_283">
        <source>A new update %1 is available. Click Next to proceed further.</source>
        <translation>È disponibile l'aggiornamento %1. Fare clic su Avanti per continuare.</translation>
    </message>
    <message id="IDS_284">
        <source>Application has all latest updates. Click Cancel to close window.</source>
        <translation>L'applicazione è aggiornata. Fare clic su Annulla per chiudere la finestra.</translation>
    </message>
    <message id="IDS_285">
        <source>This application is updated.</source>
        <translation>L'applicazione è stata aggiornata.</translation>
    </message>
    <message id="IDS_286">
        <source>Connection to server could not be established. Please try later.</source>
        <translation>Impossibile connettersi al server. Riprovare più tardi.</translation>
    </message>
    <message id="IDS_288">
        <source>This process can not be resumed from the current stage.

Do you want to abort the current process?</source>
        <translation>Questa elaborazione non potrà riprendere dal punto attuale.

Interromperla?</translation>
    </message>
    <message id="IDS_292">
        <source>Application has all latest updates.</source>
        <translation>L'applicazione è aggiornata.</translation>
    </message>
    <message id="IDS_440">
        <source>Select a PST file to proceed.</source>
        <translation>Selezionare un file PST per continuare.</translation>
    </message>
    <message id="IDS_441">
        <source>Process involves scanning of the selected file.
Do you want to proceed with the selected file?</source>
        <translation>L'elaborazione richiede l'analisi del file selezionato.
Continuare con questo file?</translation>
    </message>
    <message id="IDS_443">
        <source>Select Mail IDs:</source>
        <translation>Seleziona indirizzi e-mail:</translation>
    </message>
    <message id="IDS_444">
        <source>Select Folders:</source>
        <translation>Seleziona cartelle:</translation>
    </message>
    <message id="IDS_445">
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message id="IDS_446">
        <source>Modification Date</source>
        <translation>Data di modifica</translation>
    </message>
    <message id="IDS_447">
        <source>Path</source>
        <translation>Percorso</translation>
    </message>
    <message id="IDS_462">
        <source>Invalid option</source>
        <translation>Opzione non valida</translation>
    </message>
    <message id="IDS_468">
        <source>Following files already exist.</source>
        <translation>I file seguenti esistono già.</translation>
    </message>
    <message id="IDS_471">
        <source>Select split size less than file size for following files.</source>
        <translation>Per i file seguenti selezionare una dimensione di divisione inferiore alla dimensione del file.</translation>
    </message>
    <message id="IDS_476">
        <source>Process aborted by user.</source>
        <translation>Elaborazione interrotta dall'utente.</translation>
    </message>
    <message id="IDS_477">
        <source>Select start date smaller than end date.</source>
        <translation>La data iniziale deve precedere la data finale.</translation>
    </message>
    <message id="IDS_478">
        <source>Select start date smaller than end date for following files.</source>
        <translation>Per i file seguenti la data iniziale deve precedere la data finale.</translation>
    </message>
    <message id="IDS_479">
        <source>Log Report has been saved:
%1</source>
        <translation>Il rapporto è stato salvato:
%1</translation>
    </message>
    <message id="IDS_480">
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message id="IDS_481">
        <source>No items match your search.</source>
        <translation>Nessun elemento corrisponde alla ricerca.</translation>
    </message>
    <message id="IDS_482">
        <source>Mail IDs</source>
        <translation>Indirizzi e-mail</translation>
    </message>
    <message id="IDS_483">
        <source>This action will clear currently added PST files.
Do you still want to proceed?</source>
        <translation>Questa operazione rimuove i file PST aggiunti.
Continuare comunque?</translation>
    </message>
    <message id="IDS_484">
        <source>You can split PST files 'By Date' only, using selected batch file.</source>
        <translation>Con il file batch selezionato i file PST possono essere divisi solo "Per data".</translation>
    </message>
    <message id="IDS_485">
        <source>You can split PST files 'By Size' only, using selected batch file.</source>
        <translation>Con il file batch selezionato i file PST possono essere divisi solo "Per dimensione".</translation>
    </message>
    <message id="IDS_486">
        <source>Error Accessing Outlook.</source>
        <translation>Impossibile accedere a Outlook.</translation>
    </message>
    <message id="IDS_487">
        <source>Splitting of following PST files failed. Ensure the files are valid PST files.</source>
        <translation>La divisione dei file PST seguenti non è riuscita. Verificare che siano file PST validi.</translation>
    </message>
    <message id="IDS_488">
        <source>Select date 1 Jan 2000 or above. </source>
        <translation>Selezionare una data dal 1° gennaio 2000 in poi.</translation>
    </message>
    <message id="IDS_489">
        <source>Batch file created successfully.</source>
        <translation>File batch creato correttamente.</translation>
    </message>
    <message id="IDS_490">
        <source>Split</source>
        <translation>Dividi</translation>
    </message>
    <message id="IDS_491">
        <source>Processing %1 of %2...</source>
        <translation>Elaborazione %1 di %2...</translation>
    </message>
    <message id="IDS_496">
        <source>Date Range:</source>
        <translation>Intervallo di date:</translation>
    </message>
    <message id="IDS_498">
        <source>Specify Size:</source>
        <translation>Specifica dimensione:</translation>
    </message>
    <message id="IDS_500">
        <source>Select Folder</source>
        <translation>Seleziona cartella</translation>
    </message>
    <message id="IDS_502">
        <source>PST File (*.PST)|*.PST||</source>
        <translation>File PST (*.PST)|*.PST||</translation>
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
        <translation>Selezionare una dimensione per avviare la divisione.</translation>
    </message>
    <message id="IDS_514">
        <source>This will clear all current selections, do you wish to continue?</source>
        <translation>Tutte le selezioni correnti verranno cancellate. Continuare?</translation>
    </message>
    <message id="IDS_518">
        <source>Updates downloaded successfully</source>
        <translation>Aggiornamenti scaricati correttamente</translation>
    </message>
    <message id="IDS_521">
        <source>Click Finish button to install the downloaded updates</source>
        <translation>Fare clic su Fine per installare gli aggiornamenti scaricati</translation>
    </message>
    <message id="IDS_522">
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message id="IDS_524">
        <source>By Date</source>
        <translation>Per data</translation>
    </message>
    <message id="IDS_525">
        <source>By Size</source>
        <translation>Per dimensione</translation>
    </message>
    <message id="IDS_526">
        <source>By Mail ID</source>
        <translation>Per indirizzo e-mail</translation>
    </message>
    <message id="IDS_527">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="IDS_528">
        <source>Add PST</source>
        <translation>Aggiungi PST</translation>
    </message>
    <message id="IDS_529">
        <source>Find PST</source>
        <translation>Trova PST</translation>
    </message>
    <message id="IDS_530">
        <source>Select Batch File</source>
        <translation>Seleziona file batch</translation>
    </message>
    <message id="IDS_531">
        <source>Create Batch File</source>
        <translation>Crea file batch</translation>
    </message>
    <message id="IDS_532">
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message id="IDS_533">
        <source>View</source>
        <translation>Visualizza</translation>
    </message>
    <message id="IDS_534">
        <source>Log Report</source>
        <translation>Rapporto</translation>
    </message>
    <message id="IDS_538">
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message id="IDS_539">
        <source>Help Topics</source>
        <translation>Argomenti della Guida</translation>
    </message>
    <message id="IDS_540">
        <source>Support</source>
        <translation>Assistenza</translation>
    </message>
    <message id="IDS_541">
        <source>Knowledgebase</source>
        <translation>Knowledge base</translation>
    </message>
    <message id="IDS_543">
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message id="IDS_544">
        <source>Update Wizard</source>
        <translation>Aggiornamento guidato</translation>
    </message>
    <message id="IDS_547">
        <source>Une autre instance de cette application est déjà en cours d'exécution.</source>
        <translation>Une autre instance de cette application est déjà en cours d'exécution.</translation>
    </message>
    <message id="IDS_548">
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message id="IDS_549">
        <source>Find</source>
        <translation>Trova</translation>
    </message>
    <message id="IDS_550">
        <source>Ein anderer Vorgang dieser Anwendung läuft bereits.</source>
        <translation>Ein anderer Vorgang dieser Anwendung läuft bereits.</translation>
    </message>
    <message id="IDS_551">
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message id="IDS_552">
        <source>Change Language</source>
        <translation>Cambia lingua</translation>
    </message>
    <message id="IDS_553">
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message id="IDS_554">
        <source>Modify Visual Style</source>
        <translation>Modifica aspetto</translation>
    </message>
    <message id="IDS_555">
        <source>Choose one of the following themes:
Office 2016 Colorful, Office 2016 White</source>
        <translation>Scegliere uno dei temi seguenti:
Office 2016 A colori, Office 2016 Bianco</translation>
    </message>
    <message id="IDS_556">
        <source>Select &amp;&amp; Split</source>
        <translation>Seleziona e dividi</translation>
    </message>
    <message id="IDS_557">
        <source>Select split size :</source>
        <translation>Dimensione di divisione:</translation>
    </message>
    <message id="IDS_558">
        <source>month(s)</source>
        <translation>mese/i</translation>
    </message>
    <message id="IDS_559">
        <source>Between</source>
        <translation>Tra il</translation>
    </message>
    <message id="IDS_560">
        <source>and</source>
        <translation>e il</translation>
    </message>
    <message id="IDS_561">
        <source>Select PST Files to Split :</source>
        <translation>File PST da dividere:</translation>
    </message>
    <message id="IDS_564">
        <source>Splitting Option :</source>
        <translation>Opzione di divisione:</translation>
    </message>
    <message id="IDS_566">
        <source>In last</source>
        <translation>Negli ultimi</translation>
    </message>
    <message id="IDS_568">
        <source>Select :</source>
        <translation>Selezione:</translation>
    </message>
    <message id="IDS_569">
        <source>Customize Split Options :</source>
        <translation>Personalizza le opzioni di divisione:</translation>
    </message>
    <message id="IDS_570">
        <source>You can change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table.If multiple files have same criteria then same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Fare clic sulla cella della tabella per modificare "Data iniziale", "Data finale" o "Percorso di destinazione". Se più file hanno gli stessi criteri, scegliere il numero dell'ultimo in "Applica fino al n.".</translation>
    </message>
    <message id="IDS_571">
        <source>Select PST Files to Split :</source>
        <translation>File PST da dividere:</translation>
    </message>
    <message id="IDS_572">
        <source>Choose Destination :</source>
        <translation>Destinazione:</translation>
    </message>
    <message id="IDS_573">
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message id="IDS_574">
        <source>Select Splitting Option :</source>
        <translation>Opzione di divisione:</translation>
    </message>
    <message id="IDS_575">
        <source>Splitting 'By Mail ID' and 'Select &amp;&amp; Split' options are available for splitting of single PST only.</source>
        <translation>Le opzioni "Per indirizzo e-mail" e "Seleziona e dividi" sono disponibili solo per un singolo file PST.</translation>
    </message>
    <message id="IDS_576">
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message id="IDS_577">
        <source>Unselect All</source>
        <translation>Deseleziona tutto</translation>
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
        <translation>Attendere l'analisi del file selezionato...</translation>
    </message>
    <message id="IDS_581">
        <source>Drop PST files here, or click to add them</source>
        <translation>Trascinare qui i file PST o fare clic per aggiungerli</translation>
    </message>
    <message id="IDS_21000">
        <source>Save Batch File</source>
        <translation>Salva file batch</translation>
    </message>
    <message id="IDS_21001">
        <source>Select destination path to save batch file.</source>
        <translation>Selezionare il percorso in cui salvare il file batch.</translation>
    </message>
    <message id="IDS_21002">
        <source>All your selected preferences and log for current operation will be saved as a batch file.</source>
        <translation>Tutte le preferenze selezionate per questa operazione verranno salvate in un file batch.</translation>
    </message>
    <message id="IDS_21003">
        <source>What is batch file?</source>
        <translation>Che cos'è un file batch?</translation>
    </message>
    <message id="IDS_21004">
        <source>Select batch file to split pst files.</source>
        <translation>Selezionare il file batch con i file PST da dividere.</translation>
    </message>
    <message id="IDS_21005">
        <source>To select user created batch file, change 'Files of Type' to 'Input File ( TXT )' in 'Open dialog.'</source>
        <translation>Per scegliere un file batch scritto a mano, selezionare il tipo "File di input (TXT)" nella finestra di apertura.</translation>
    </message>
    <message id="IDS_21006">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_21007">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="IDS_21008">
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message id="IDS_21009">
        <source>Only the first %1 records of the batch file were read. Record %2 is not valid; it and the records after it were left out.</source>
        <translation>Sono stati letti solo i primi %1 record del file batch. Il record %2 non è valido: è stato escluso insieme a tutti quelli successivi.</translation>
    </message>
    <message id="IDS_21010">
        <source>The language files for %1 could not be loaded. The interface stays in the current language.</source>
        <translation>Impossibile caricare i file della lingua "%1". L'interfaccia resta nella lingua attuale.</translation>
    </message>
    <message id="IDS_21011">
        <source>The batch file %1 could not be written.

%2</source>
        <translation>Impossibile scrivere il file batch %1.

%2</translation>
    </message>
    <message id="IDS_21012">
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message id="IDS_21013">
        <source>Forward</source>
        <translation>Avanti</translation>
    </message>
    <message id="IDS_21014">
        <source>Contents</source>
        <translation>Sommario</translation>
    </message>
    <message id="IDS_21015">
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message id="IDS_21016">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="IDS_21017">
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message id="IDS_21018">
        <source>Stopping the current process...</source>
        <translation>Arresto del processo in corso...</translation>
    </message>
    <message id="IDS_21020">
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message id="IDS_21021">
        <source>Product Information</source>
        <translation>Informazioni sul prodotto</translation>
    </message>
    <message id="IDS_21022">
        <source>Edition :</source>
        <translation>Edizione:</translation>
    </message>
    <message id="IDS_21023">
        <source>Version :</source>
        <translation>Versione:</translation>
    </message>
    <message id="IDS_21024">
        <source>System Information</source>
        <translation>Informazioni di sistema</translation>
    </message>
    <message id="IDS_21025">
        <source>O. S. :</source>
        <translation>Sistema operativo:</translation>
    </message>
    <message id="IDS_21026">
        <source>Contact Support</source>
        <translation>Contatta l'assistenza</translation>
    </message>
    <message id="IDS_21027">
        <source>View User License</source>
        <translation>Visualizza licenza d'uso</translation>
    </message>
    <message id="IDS_21028">
        <source>Computer :</source>
        <translation>Computer:</translation>
    </message>
    <message id="IDS_21029">
        <source>User License</source>
        <translation>Licenza d'uso</translation>
    </message>
    <message id="IDS_21130">
        <source>The file does not begin with the marker of a batch file.</source>
        <translation>Il file non inizia con il marcatore di un file batch.</translation>
    </message>
    <message id="IDS_21131">
        <source>Record %1 is cut short: the file ends inside it.</source>
        <translation>Il record %1 è troncato: il file termina al suo interno.</translation>
    </message>
    <message id="IDS_21132">
        <source>The file says it holds %3 records, which it cannot hold.</source>
        <translation>Il file dichiara %3 record, che non può contenere.</translation>
    </message>
    <message id="IDS_21133">
        <source>Record %1, %2: the path holds a NUL character.</source>
        <translation>Record %1, %2: il percorso contiene un carattere NUL.</translation>
    </message>
    <message id="IDS_21134">
        <source>Record %1, %2: the folder &quot;%3&quot; does not exist or cannot be entered.</source>
        <translation>Record %1, %2: la cartella &quot;%3&quot; non esiste o non è accessibile.</translation>
    </message>
    <message id="IDS_21135">
        <source>The file is too large to be a batch file.</source>
        <translation>Il file è troppo grande per essere un file batch.</translation>
    </message>
    <message id="IDS_21136">
        <source>Record %1, %2: &quot;%3&quot; is not a whole number of GB.</source>
        <translation>Record %1, %2: &quot;%3&quot; non è un numero intero di GB.</translation>
    </message>
    <message id="IDS_21137">
        <source>Record %1, %2: %3 GB is not one of the sizes 1, 2, 5, 7 and 10 GB.</source>
        <translation>Record %1, %2: %3 GB non è una delle dimensioni 1, 2, 5, 7 e 10 GB.</translation>
    </message>
    <message id="IDS_21138">
        <source>Record %1, %2: &quot;%3&quot; is not a date written MM/DD/YYYY.</source>
        <translation>Record %1, %2: &quot;%3&quot; non è una data scritta MM/GG/AAAA.</translation>
    </message>
    <message id="IDS_21139">
        <source>Record %1, %2: &quot;%3&quot; does not end in .pst.</source>
        <translation>Record %1, %2: &quot;%3&quot; non termina con .pst.</translation>
    </message>
    <message id="IDS_21140">
        <source>Record %1, %2: missing, or not ended by ';'.</source>
        <translation>Record %1, %2: mancante o non terminato da ';'.</translation>
    </message>
    <message id="IDS_21141">
        <source>Record %1, %2: empty.</source>
        <translation>Record %1, %2: vuoto.</translation>
    </message>
    <message id="IDS_21142">
        <source>The file holds no record. Each field of a record ends with ';'.</source>
        <translation>Il file non contiene alcun record. Ogni campo di un record termina con ';'.</translation>
    </message>
    <message id="IDS_21143">
        <source>%3 could not be read.</source>
        <translation>Impossibile leggere %3.</translation>
    </message>
    <message id="IDS_21145">
        <source>source path</source>
        <translation>percorso di origine</translation>
    </message>
    <message id="IDS_21146">
        <source>destination folder</source>
        <translation>cartella di destinazione</translation>
    </message>
    <message id="IDS_21147">
        <source>split size</source>
        <translation>dimensione di divisione</translation>
    </message>
    <message id="IDS_21148">
        <source>start date</source>
        <translation>data di inizio</translation>
    </message>
    <message id="IDS_21149">
        <source>end date</source>
        <translation>data di fine</translation>
    </message>
    <message id="IDS_21150">
        <source>Splitting of the following PST files failed, each for the reason given beside it.</source>
        <translation>La divisione dei seguenti file PST non è riuscita, ciascuno per il motivo indicato accanto.</translation>
    </message>
    <message id="IDS_21151">
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message id="IDS_21152">
        <source>Root Item</source>
        <translation>Elemento radice</translation>
    </message>
    <message id="IDS_21153">
        <source>No PST file that is not listed yet was found in %1 or its subfolders.</source>
        <translation>In %1 e nelle sue sottocartelle non è stato trovato alcun file PST non ancora elencato.</translation>
    </message>
    <message id="IDS_21154">
        <source>No web address is set for &quot;%1&quot; in the settings of this installation.</source>
        <translation>Nelle impostazioni di questa installazione non è impostato alcun indirizzo web per &quot;%1&quot;.</translation>
    </message>
    <message id="IDS_21155">
        <source>The address set for &quot;%1&quot; is not a web address, so it is not opened:
%2</source>
        <translation>L'indirizzo impostato per &quot;%1&quot; non è un indirizzo web, quindi non viene aperto:
%2</translation>
    </message>
    <message id="IDS_21156">
        <source>The folder for temporary files could not be made under %1:
%2</source>
        <translation>Impossibile creare la cartella dei file temporanei in %1:
%2</translation>
    </message>
    <message id="IDS_21157">
        <source>These records of the batch file name no file that can be split: they are not listed and are left out of the job, each for the reason given beside it.</source>
        <translation>Questi record del file batch non indicano alcun file che si possa dividere: non sono elencati e sono esclusi dal lavoro, ciascuno per il motivo indicato accanto.</translation>
    </message>
    <message id="IDS_21158">
        <source>The file does not exist.</source>
        <translation>Il file non esiste.</translation>
    </message>
    <message id="IDS_21159">
        <source>No item of the file lies within the dates chosen. The output %1 holds no item.</source>
        <translation>Nessun elemento del file rientra nelle date scelte. L'output %1 non contiene alcun elemento.</translation>
    </message>
    <message id="IDS_21160">
        <source>Only the first record of the batch file was read. Record %1 is not valid; it and the records after it were left out.</source>
        <translation>È stato letto solo il primo record del file batch. Il record %1 non è valido: è stato escluso insieme a tutti quelli successivi.</translation>
    </message>
    <message id="IDS_21161">
        <source>Splitting of the following PST files failed, or found no item within the dates chosen, each for the reason given beside it.</source>
        <translation>La divisione dei seguenti file PST non è riuscita o non ha trovato alcun elemento nelle date scelte, ciascuno per il motivo indicato accanto.</translation>
    </message>
    <message id="IDS_21200">
        <source>Error reading file.</source>
        <translation>Errore di lettura del file.</translation>
    </message>
    <message id="IDS_21201">
        <source>The scan index could not be created in %1.</source>
        <translation>Impossibile creare l'indice di analisi in %1.</translation>
    </message>
    <message id="IDS_21202">
        <source>The scan index could not be written: %1</source>
        <translation>Impossibile scrivere l'indice di analisi: %1</translation>
    </message>
    <message id="IDS_21203">
        <source>The scan index could not be closed: %1</source>
        <translation>Impossibile chiudere l'indice di analisi: %1</translation>
    </message>
    <message id="IDS_21204">
        <source>The scan index could not be opened: %1</source>
        <translation>Impossibile aprire l'indice di analisi: %1</translation>
    </message>
    <message id="IDS_21205">
        <source>The scan index could not be read: %1</source>
        <translation>Impossibile leggere l'indice di analisi: %1</translation>
    </message>
    <message id="IDS_21206">
        <source>There is no scan index of %1.</source>
        <translation>Non esiste alcun indice di analisi di %1.</translation>
    </message>
    <message id="IDS_21207">
        <source>The split did not complete: %1.</source>
        <translation>La divisione non è stata completata: %1.</translation>
    </message>
    <message id="IDS_21208">
        <source>Split incomplete</source>
        <translation>Divisione incompleta</translation>
    </message>
    <message id="IDS_21209">
        <source>Unreadable Items</source>
        <translation>Elementi illeggibili</translation>
    </message>
    <message id="IDS_21210">
        <source>Items Without Destination Folder</source>
        <translation>Elementi senza cartella di destinazione</translation>
    </message>
    <message id="IDS_21211">
        <source>Cannot create the job folder %1</source>
        <translation>Impossibile creare la cartella del processo %1</translation>
    </message>
    <message id="IDS_21212">
        <source>Item not written: %1</source>
        <translation>Elemento non scritto: %1</translation>
    </message>
    <message id="IDS_21213">
        <source>Item written incompletely: %1</source>
        <translation>Elemento scritto in parte: %1</translation>
    </message>
    <message id="IDS_21214">
        <source>no folder for temporary files could be made</source>
        <translation>non è stato possibile creare una cartella per i file temporanei</translation>
    </message>
    <message id="IDS_21215">
        <source>the output store library could not be loaded</source>
        <translation>non è stato possibile caricare la libreria dell'archivio di output</translation>
    </message>
    <message id="IDS_21216">
        <source>the source file could not be opened</source>
        <translation>non è stato possibile aprire il file di origine</translation>
    </message>
    <message id="IDS_21217">
        <source>the scan index could not be opened: %1</source>
        <translation>non è stato possibile aprire l'indice di analisi: %1</translation>
    </message>
    <message id="IDS_21218">
        <source>the scan index could not be read: %1</source>
        <translation>non è stato possibile leggere l'indice di analisi: %1</translation>
    </message>
    <message id="IDS_21219">
        <source>the output file could not be created beside %1</source>
        <translation>non è stato possibile creare il file di output accanto a %1</translation>
    </message>
    <message id="IDS_21220">
        <source>the size of %1 could not be read</source>
        <translation>non è stato possibile leggere la dimensione di %1</translation>
    </message>
    <message id="IDS_21221">
        <source>the next output file could not be created after %1</source>
        <translation>non è stato possibile creare il file di output successivo a %1</translation>
    </message>
    <message id="IDS_21280">
        <source>the output file %1 could not be finished and was removed: %2</source>
        <translation>non è stato possibile completare il file di output %1, che è stato rimosso: %2</translation>
    </message>
    <message id="IDS_21281">
        <source>the store refused to save an item in %1</source>
        <translation>l'archivio ha rifiutato di salvare un elemento in %1</translation>
    </message>
    <message id="IDS_21282">
        <source>Items Not Saved</source>
        <translation>Elementi non salvati</translation>
    </message>
    <message id="IDS_21283">
        <source>the file is shorter than its header says: %1 of %2 bytes; items may be missing</source>
        <translation>il file è più corto di quanto indica la sua intestazione: %1 di %2 byte; alcuni elementi potrebbero mancare</translation>
    </message>
    <message id="IDS_21287">
        <source>the file is shorter than its header says: %1 of %2 bytes; %3 items its folders name are missing, and more may be</source>
        <translation>il file è più corto di quanto indica la sua intestazione: %1 di %2 byte; mancano %3 elementi nominati dalle sue cartelle, e altri potrebbero mancare</translation>
    </message>
    <message id="IDS_21380">
        <source>%1 items were not written: the split ended before it reached them</source>
        <translation>%1 elementi non sono stati scritti: la divisione è terminata prima di raggiungerli</translation>
    </message>
    <message id="IDS_21381">
        <source>%2 items missing from the file by the folder's own count of its items, in folder %1</source>
        <translation>mancano %2 elementi nel file secondo il conteggio degli elementi della cartella stessa, nella cartella %1</translation>
    </message>
    <message id="IDS_21391">
        <source>Recovered Items Incomplete or Read Despite a Failed Checksum</source>
        <translation>Elementi recuperati incompleti o letti nonostante un checksum errato</translation>
    </message>
    <message id="IDS_21392">
        <source>Recovered deleted item incomplete or read despite a failed checksum, in folder %1: %2</source>
        <translation>Elemento eliminato recuperato incompleto o letto nonostante un checksum errato, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21286">
        <source>Error opening file %1: %2.</source>
        <translation>Impossibile aprire il file %1: %2.</translation>
    </message>
    <message id="IDS_21298">
        <source>%1 is not a regular file (a pipe, a device or a folder): only a PST file can be split.</source>
        <translation>%1 non è un file normale (una pipe, un dispositivo o una cartella): si può dividere solo un file PST.</translation>
    </message>
    <message id="IDS_21299">
        <source>Named-property map read despite a failed checksum</source>
        <translation>Mappa delle proprietà denominate letta nonostante un checksum errato</translation>
    </message>
    <message id="IDS_21250">
        <source>Folder whose own data could not be read, kept where the file lists it: %1</source>
        <translation>Cartella di cui non è stato possibile leggere i dati propri, mantenuta dove il file la colloca: %1</translation>
    </message>
    <message id="IDS_21251">
        <source>Folders whose own data could not be read</source>
        <translation>Cartelle di cui non è stato possibile leggere i dati propri</translation>
    </message>
    <message id="IDS_21252">
        <source>Node index page read despite a failed checksum, listing %1 entries</source>
        <translation>Pagina dell'indice dei nodi letta nonostante un checksum errato, con %1 voci</translation>
    </message>
    <message id="IDS_21253">
        <source>Item placed by a node index page that failed its checksum, in folder %1</source>
        <translation>Elemento collocato da una pagina dell'indice dei nodi con checksum errato, nella cartella %1</translation>
    </message>
    <message id="IDS_21254">
        <source>Folder placed by a node index page that failed its checksum: %1</source>
        <translation>Cartella collocata da una pagina dell'indice dei nodi con checksum errato: %1</translation>
    </message>
    <message id="IDS_21255">
        <source>Items whose folder is not known, written under Lost&amp;Found</source>
        <translation>Elementi la cui cartella non è nota, scritti in Lost&amp;Found</translation>
    </message>
    <message id="IDS_32847">
        <source>Office 2016 Color&amp;ful Theme</source>
        <translation>Tema Office 2016 &amp;A colori</translation>
    </message>
    <message id="IDS_32849">
        <source>Office 2016 W&amp;hite Theme</source>
        <translation>Tema Office 2016 &amp;Bianco</translation>
    </message>
    <message id="IDS_32856">
        <source>Changes application options
Options</source>
        <translation>Modifica le opzioni dell'applicazione
Opzioni</translation>
    </message>
    <message id="IDS_32864">
        <source>Add PST files to the list
Add PST</source>
        <translation>Aggiunge file PST all'elenco
Aggiungi PST</translation>
    </message>
    <message id="IDS_32865">
        <source>Clear all selections and start again
Home</source>
        <translation>Cancella tutte le selezioni e ricomincia
Home</translation>
    </message>
    <message id="IDS_32866">
        <source>
Split PST File</source>
        <translation>
Dividi file PST</translation>
    </message>
    <message id="IDS_32867">
        <source>Load a saved batch file
Select Batch File</source>
        <translation>Carica un file batch salvato
Seleziona file batch</translation>
    </message>
    <message id="IDS_32869">
        <source>Look for a newer version
Update Wizard</source>
        <translation>Cerca una versione più recente
Aggiornamento guidato</translation>
    </message>
    <message id="IDS_32871">
        <source>
Submit Enquiry</source>
        <translation>
Invia richiesta</translation>
    </message>
    <message id="IDS_32872">
        <source>Open the knowledge base
Knowledgebase</source>
        <translation>Apre la knowledge base
Knowledge base</translation>
    </message>
    <message id="IDS_32873">
        <source>Open the help pages
Help Topics</source>
        <translation>Apre le pagine della Guida
Argomenti della Guida</translation>
    </message>
    <message id="IDS_32874">
        <source>Show the program's version and licence
About</source>
        <translation>Mostra la versione e la licenza del programma
Informazioni</translation>
    </message>
    <message id="IDS_32875">
        <source>Search a folder for PST files
Find PST</source>
        <translation>Cerca file PST in una cartella
Trova PST</translation>
    </message>
    <message id="IDS_32876">
        <source>Clear the file lists
Clear</source>
        <translation>Svuota gli elenchi dei file
Cancella</translation>
    </message>
    <message id="IDS_32877">
        <source>
Stop</source>
        <translation>
Interrompi</translation>
    </message>
    <message id="IDS_32878">
        <source>Show the report of the last split
Log Report</source>
        <translation>Mostra il rapporto dell'ultima divisione
Rapporto</translation>
    </message>
    <message id="IDS_32880">
        <source>Contact support
Support</source>
        <translation>Contatta l'assistenza
Assistenza</translation>
    </message>
    <message id="IDS_32881">
        <source>Save the files and criteria as a batch file
Create Batch File</source>
        <translation>Salva i file e i criteri in un file batch
Crea file batch</translation>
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
        <translation>Cerca aggiornamenti all'avvio</translation>
    </message>
    <message id="IDS_21105">
        <source>Downloading files...</source>
        <translation>Download dei file in corso...</translation>
    </message>
    <message id="IDS_21113">
        <source>The downloaded file did not match the published checksum and was deleted. Nothing was installed.</source>
        <translation>Il file scaricato non corrispondeva al checksum pubblicato ed è stato eliminato. Non è stato installato nulla.</translation>
    </message>
    <message id="IDS_21112">
        <source>The update could not be downloaded. Nothing was installed. Please try later.</source>
        <translation>Impossibile scaricare l'aggiornamento. Non è stato installato nulla. Riprovare più tardi.</translation>
    </message>
    <message id="IDS_21111">
        <source>Download failed</source>
        <translation>Download non riuscito</translation>
    </message>
    <message id="IDS_21109">
        <source>%1 sec (%2 of %3 copied)</source>
        <translation>%1 s (%2 di %3 copiati)</translation>
    </message>
    <message id="IDS_21110">
        <source>%1 KB in %2 sec</source>
        <translation>%1 KB in %2 s</translation>
    </message>
    <message id="IDS_21114">
        <source>Click Finish to close the wizard.</source>
        <translation>Fare clic su Fine per chiudere la procedura guidata.</translation>
    </message>
    <message id="IDS_21115">
        <source>This copy of Pelmora (version %1) names no update address, so updates cannot be looked for here. A copy built from source is updated by building a newer source.</source>
        <translation>Questa copia di Pelmora (versione %1) non indica alcun indirizzo per gli aggiornamenti, quindi qui non è possibile cercarli. Una copia compilata dai sorgenti si aggiorna compilando sorgenti più recenti.</translation>
    </message>
    <message id="IDS_21108">
        <source>Downloading under progress...</source>
        <translation>Download in corso...</translation>
    </message>
    <message id="IDS_21101">
        <source>The list of updates could not be read from the server. Please try later.</source>
        <translation>Impossibile leggere l'elenco degli aggiornamenti dal server. Riprovare più tardi.</translation>
    </message>
    <message id="IDS_21106">
        <source>Please wait process will take few seconds or minutes</source>
        <translation>Attendere: l'operazione può richiedere da alcuni secondi ad alcuni minuti.</translation>
    </message>
    <message id="IDS_21030">
        <source>The folder does not exist.</source>
        <translation>La cartella non esiste.</translation>
    </message>
    <message id="IDS_21031">
        <source>No free file name.</source>
        <translation>Nessun nome di file disponibile.</translation>
    </message>
    <message id="IDS_21032">
        <source>The output store library could not be loaded:
%1</source>
        <translation>Impossibile caricare la libreria di archiviazione di output:
%1</translation>
    </message>
    <message id="IDS_21033">
        <source>The output store library %1 gave no session.</source>
        <translation>La libreria di archiviazione di output %1 non ha fornito alcuna sessione.</translation>
    </message>
    <message id="IDS_21040">
        <source>No web browser could be opened. The address is:
%1</source>
        <translation>Non è stato possibile aprire un browser web. L'indirizzo è:
%1</translation>
    </message>
    <message id="IDS_21041">
        <source>Searching for PST files in %1...</source>
        <translation>Ricerca di file PST in %1...</translation>
    </message>
    <message id="IDS_21060">
        <source>&quot;%1&quot; is not a date. Type a date as the field shows it, for example %2.</source>
        <translation>«%1» non è una data. Digitare una data come la mostra il campo, ad esempio %2.</translation>
    </message>
    <message id="IDS_21061">
        <source>Select a date up to %1.</source>
        <translation>Selezionare una data fino al %1.</translation>
    </message>
    <message id="IDS_21100">
        <source>Quorvel Update Wizard is searching for latest updates available online.</source>
        <translation>L'aggiornamento guidato Quorvel sta cercando gli ultimi aggiornamenti disponibili online.</translation>
    </message>
    <message id="IDS_21102">
        <source>The installed version or the update address is not known, so updates cannot be looked for. Please reinstall the application.</source>
        <translation>La versione installata o l'indirizzo degli aggiornamenti non è noto, quindi non è possibile cercare aggiornamenti. Reinstallare l'applicazione.</translation>
    </message>
    <message id="IDS_21107">
        <source>Time elapsed:</source>
        <translation>Tempo trascorso:</translation>
    </message>
    <message id="IDS_21103">
        <source>What's New?</source>
        <translation>Novità</translation>
    </message>
    <message id="IDS_21284">
        <source>Items Written Incompletely</source>
        <translation>Elementi scritti in parte</translation>
    </message>
    <message id="IDS_21285">
        <source>Item written incompletely, in folder %1: %2</source>
        <translation>Elemento scritto in parte, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21290">
        <source>Missing Items</source>
        <translation>Elementi mancanti</translation>
    </message>
    <message id="IDS_21291">
        <source>%1 items could not be read or are missing from the file</source>
        <translation>%1 elementi non leggibili o mancanti nel file</translation>
    </message>
    <message id="IDS_21292">
        <source>the file's index leads into a part of the file that holds no data; items may be missing</source>
        <translation>l'indice del file porta a una parte del file che non contiene dati; alcuni elementi potrebbero mancare</translation>
    </message>
    <message id="IDS_21293">
        <source>Item could not be read, in folder %1: %2</source>
        <translation>Elemento non leggibile, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21294">
        <source>Item missing from the file, in folder %1: %2</source>
        <translation>Elemento mancante nel file, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21295">
        <source>Blocks read despite a failed checksum</source>
        <translation>Blocchi letti nonostante un checksum errato</translation>
    </message>
    <message id="IDS_21296">
        <source>Item read despite a failed checksum, in folder %1: %2</source>
        <translation>Elemento letto nonostante un checksum errato, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21297">
        <source>Folder read despite a failed checksum: %1</source>
        <translation>Cartella letta nonostante un checksum errato: %1</translation>
    </message>
    <message id="IDS_21300">
        <source>Customize Quick Access Toolbar...</source>
        <translation>Personalizza barra di accesso rapido...</translation>
    </message>
    <message id="IDS_21301">
        <source>Customize the Ribbon...</source>
        <translation>Personalizza barra multifunzione...</translation>
    </message>
    <message id="IDS_21302">
        <source>Customize Ribbon</source>
        <translation>Personalizza barra multifunzione</translation>
    </message>
    <message id="IDS_21303">
        <source>Quick Access Toolbar</source>
        <translation>Barra di accesso rapido</translation>
    </message>
    <message id="IDS_21304">
        <source>Choose commands from:</source>
        <translation>Scegli comandi da:</translation>
    </message>
    <message id="IDS_21305">
        <source>Popular Commands</source>
        <translation>Comandi più utilizzati</translation>
    </message>
    <message id="IDS_21306">
        <source>Commands not in the Ribbon</source>
        <translation>Comandi non presenti sulla barra multifunzione</translation>
    </message>
    <message id="IDS_21307">
        <source>All Commands</source>
        <translation>Tutti i comandi</translation>
    </message>
    <message id="IDS_21308">
        <source>Add &gt;&gt;</source>
        <translation>Aggiungi &gt;&gt;</translation>
    </message>
    <message id="IDS_21309">
        <source>&lt;&lt; Remove</source>
        <translation>&lt;&lt; Rimuovi</translation>
    </message>
    <message id="IDS_21310">
        <source>Move Up</source>
        <translation>Sposta su</translation>
    </message>
    <message id="IDS_21311">
        <source>Move Down</source>
        <translation>Sposta giù</translation>
    </message>
    <message id="IDS_21312">
        <source>Reset</source>
        <translation>Reimposta</translation>
    </message>
    <message id="IDS_21313">
        <source>Customize the Ribbon:</source>
        <translation>Personalizza barra multifunzione:</translation>
    </message>
    <message id="IDS_21314">
        <source>Customize Quick Access Toolbar:</source>
        <translation>Personalizza barra di accesso rapido:</translation>
    </message>
    <message id="IDS_21315">
        <source>Add to Quick Access Toolbar</source>
        <translation>Aggiungi alla barra di accesso rapido</translation>
    </message>
    <message id="IDS_21316">
        <source>Remove from Quick Access Toolbar</source>
        <translation>Rimuovi dalla barra di accesso rapido</translation>
    </message>
    <message id="IDS_21320">
        <source>Recovered Deleted Items</source>
        <translation>Elementi eliminati recuperati</translation>
    </message>
    <message id="IDS_21321">
        <source>The split was stopped before its first item was written: no output file was kept.</source>
        <translation>La divisione è stata interrotta prima che fosse scritto il primo elemento: non è stato conservato alcun file di output.</translation>
    </message>
    <message id="IDS_21341">
        <source>Items Written From An Older Copy</source>
        <translation>Elementi scritti da una copia precedente</translation>
    </message>
    <message id="IDS_21342">
        <source>Item written from an older copy, in folder %1: %2</source>
        <translation>Elemento scritto da una copia precedente, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21355">
        <source>Folders The File Lists That Were Not Written</source>
        <translation>Cartelle elencate dal file che non sono state scritte</translation>
    </message>
    <message id="IDS_21356">
        <source>Folder the file lists not written: %1, in folder %2</source>
        <translation>Cartella elencata dal file non scritta: %1, nella cartella %2</translation>
    </message>
    <message id="IDS_21357">
        <source>Items The File Lists That Were Not Written</source>
        <translation>Elementi elencati dal file che non sono stati scritti</translation>
    </message>
    <message id="IDS_21358">
        <source>Item the file lists not written, in folder %1: %2</source>
        <translation>Elemento elencato dal file non scritto, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21359">
        <source>Items Not Written As The File Lists Them</source>
        <translation>Elementi non scritti come il file li elenca</translation>
    </message>
    <message id="IDS_21360">
        <source>Item written in folder %1 where the file lists it in folder %2: %3</source>
        <translation>Elemento scritto nella cartella %1 mentre il file lo elenca nella cartella %2: %3</translation>
    </message>
    <message id="IDS_21361">
        <source>Item written %1 times, in folder %2: %3</source>
        <translation>Elemento scritto %1 volte, nella cartella %2: %3</translation>
    </message>
    <message id="IDS_21362">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by the node index: %3</source>
        <translation>Elemento elencato nella cartella %1 dalla tabella del contenuto e nella cartella %2 dall'indice dei nodi: %3</translation>
    </message>
    <message id="IDS_21363">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by that folder's contents table: %3</source>
        <translation>Elemento elencato nella cartella %1 dalla tabella dei contenuti della sua cartella e nella cartella %2 dalla tabella dei contenuti di quella cartella: %3</translation>
    </message>
    <message id="IDS_21364">
        <source>Item the node index lists twice with different data, in folder %1: %2</source>
        <translation>Elemento che l'indice dei nodi elenca due volte con dati diversi, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21366">
        <source>Item written with other data than its folder's contents table lists, in folder %1: %2</source>
        <translation>Elemento scritto con dati diversi da quelli che elenca la tabella del contenuto della sua cartella, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21367">
        <source>Item not written: the split's criteria were tested on values that could not be read whole, in folder %1: %2</source>
        <translation>Elemento non scritto: i criteri della divisione sono stati verificati su valori che non è stato possibile leggere per intero, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21440">
        <source>Item not written: its data is another item's than its folder's contents table lists, so the split's criteria could not be tested on it, in folder %1: %2</source>
        <translation>Elemento non scritto: i suoi dati sono di un elemento diverso da quello elencato dalla tabella dei contenuti della sua cartella, quindi non è stato possibile verificare i criteri della divisione, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21441">
        <source>Item not written: its dates disagree with its folder's contents table, so the split's criteria could not be tested on them, in folder %1: %2</source>
        <translation>Elemento non scritto: le sue date non concordano con la tabella dei contenuti della sua cartella, quindi non è stato possibile verificare i criteri della divisione, nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21430">
        <source>Folder whose parent folders in the node index lead back to itself, written as folder %1</source>
        <translation>Cartella le cui cartelle superiori nell'indice dei nodi riconducono a se stessa, scritta come cartella %1</translation>
    </message>
    <message id="IDS_21460">
        <source>mail</source>
        <translation>e-mail</translation>
    </message>
    <message id="IDS_21461">
        <source>appointment</source>
        <translation>appuntamento</translation>
    </message>
    <message id="IDS_21462">
        <source>contact</source>
        <translation>contatto</translation>
    </message>
    <message id="IDS_21463">
        <source>distribution list</source>
        <translation>lista di distribuzione</translation>
    </message>
    <message id="IDS_21464">
        <source>journal entry</source>
        <translation>voce del diario</translation>
    </message>
    <message id="IDS_21465">
        <source>note</source>
        <translation>nota</translation>
    </message>
    <message id="IDS_21466">
        <source>task</source>
        <translation>attività</translation>
    </message>
    <message id="IDS_21467">
        <source>%1 "%2" (node %3)</source>
        <translation>%1 «%2» (nodo %3)</translation>
    </message>
    <message id="IDS_21468">
        <source>%1 could not be read</source>
        <translation>impossibile leggere %1</translation>
    </message>
    <message id="IDS_21469">
        <source>its list of subnodes</source>
        <translation>il suo elenco di sottonodi</translation>
    </message>
    <message id="IDS_21470">
        <source>some of its values</source>
        <translation>alcuni dei suoi valori</translation>
    </message>
    <message id="IDS_21471">
        <source>%1 of its values</source>
        <translation>%1 dei suoi valori</translation>
    </message>
    <message id="IDS_21472">
        <source>the names of %1 of its values</source>
        <translation>i nomi di %1 dei suoi valori</translation>
    </message>
    <message id="IDS_21473">
        <source>its plain text body</source>
        <translation>il suo corpo in testo normale</translation>
    </message>
    <message id="IDS_21474">
        <source>its RTF body</source>
        <translation>il suo corpo RTF</translation>
    </message>
    <message id="IDS_21475">
        <source>its HTML body</source>
        <translation>il suo corpo HTML</translation>
    </message>
    <message id="IDS_21476">
        <source>its property %1</source>
        <translation>la sua proprietà %1</translation>
    </message>
    <message id="IDS_21477">
        <source>its attachment table</source>
        <translation>la sua tabella degli allegati</translation>
    </message>
    <message id="IDS_21478">
        <source>its recipient table</source>
        <translation>la sua tabella dei destinatari</translation>
    </message>
    <message id="IDS_21479">
        <source>the row of its attachment table of %1</source>
        <translation>la riga di %1 nella sua tabella degli allegati</translation>
    </message>
    <message id="IDS_21480">
        <source>attachment %1</source>
        <translation>allegato %1</translation>
    </message>
    <message id="IDS_21481">
        <source>the list of subnodes of %1</source>
        <translation>l'elenco di sottonodi di %1</translation>
    </message>
    <message id="IDS_21482">
        <source>some of the values of %1</source>
        <translation>alcuni valori di %1</translation>
    </message>
    <message id="IDS_21483">
        <source>%1 of the values of %2</source>
        <translation>%1 valori di %2</translation>
    </message>
    <message id="IDS_21484">
        <source>the names of %1 of the values of %2</source>
        <translation>i nomi di %1 valori di %2</translation>
    </message>
    <message id="IDS_21485">
        <source>the data of %1</source>
        <translation>i dati di %1</translation>
    </message>
    <message id="IDS_21486">
        <source>property %1 of %2</source>
        <translation>la proprietà %1 di %2</translation>
    </message>
    <message id="IDS_21487">
        <source>the object of %1</source>
        <translation>l'oggetto di %1</translation>
    </message>
    <message id="IDS_21488">
        <source>the message embedded in %1</source>
        <translation>il messaggio incorporato in %1</translation>
    </message>
    <message id="IDS_21489">
        <source>No such file or directory</source>
        <translation>File o cartella inesistente</translation>
    </message>
    <message id="IDS_21490">
        <source>Permission denied</source>
        <translation>Permesso negato</translation>
    </message>
    <message id="IDS_21491">
        <source>No space left on device</source>
        <translation>Spazio esaurito sul dispositivo</translation>
    </message>
    <message id="IDS_21492">
        <source>Read-only file system</source>
        <translation>File system di sola lettura</translation>
    </message>
    <message id="IDS_21493">
        <source>Is a directory</source>
        <translation>È una cartella</translation>
    </message>
    <message id="IDS_21494">
        <source>Not a directory</source>
        <translation>Non è una cartella</translation>
    </message>
    <message id="IDS_21495">
        <source>Too many open files</source>
        <translation>Troppi file aperti</translation>
    </message>
    <message id="IDS_21496">
        <source>Input/output error</source>
        <translation>Errore di input/output</translation>
    </message>
    <message id="IDS_21497">
        <source>File exists</source>
        <translation>Il file esiste già</translation>
    </message>
    <message id="IDS_21498">
        <source>File name too long</source>
        <translation>Nome del file troppo lungo</translation>
    </message>
    <message id="IDS_21499">
        <source>System error %1</source>
        <translation>Errore di sistema %1</translation>
    </message>
    <message id="IDS_21420">
        <source>its property %1</source>
        <translation>la sua proprietà %1</translation>
    </message>
    <message id="IDS_21421">
        <source>property %1 of %2</source>
        <translation>la proprietà %1 di %2</translation>
    </message>
    <message id="IDS_21422">
        <source>its heap id names no allocation</source>
        <translation>il suo id di heap non indica alcuna allocazione</translation>
    </message>
    <message id="IDS_21423">
        <source>its type is none the format defines</source>
        <translation>il suo tipo non è tra quelli definiti dal formato</translation>
    </message>
    <message id="IDS_21424">
        <source>its bytes are no value of its type</source>
        <translation>i suoi byte non sono un valore del suo tipo</translation>
    </message>
    <message id="IDS_21425">
        <source>another record gives the same property</source>
        <translation>un altro record fornisce la stessa proprietà</translation>
    </message>
    <message id="IDS_21426">
        <source>its record stands out of the key order</source>
        <translation>il suo record è fuori dall'ordine delle chiavi</translation>
    </message>
    <message id="IDS_21427">
        <source>the property set of its named value %1</source>
        <translation>l'insieme di proprietà del suo valore con nome %1</translation>
    </message>
    <message id="IDS_21428">
        <source>the property set of named value %1 of %2</source>
        <translation>l'insieme di proprietà del valore con nome %1 di %2</translation>
    </message>
    <message id="IDS_21429">
        <source>its RTF body in full (its stream does not match the sizes its header gives)</source>
        <translation>il suo corpo RTF per intero (il suo flusso non corrisponde alle dimensioni indicate dalla sua intestazione)</translation>
    </message>
    <message id="IDS_21500">
        <source>No output file was kept.</source>
        <translation>Nessun file di output è stato conservato.</translation>
    </message>
    <message id="IDS_21501">
        <source>Select the folder to save the log report in:</source>
        <translation>Selezionare la cartella in cui salvare il rapporto del registro:</translation>
    </message>
    <message id="IDS_21502">
        <source>The split did not start: a job of several files is saved as a batch file before it starts.</source>
        <translation>La divisione non è stata avviata: un processo di più file viene salvato come file batch prima di iniziare.</translation>
    </message>
    <message id="IDS_21503">
        <source>property %1 of %2 (its row in the attachment table gives it otherwise)</source>
        <translation>proprietà %1 di %2 (la sua riga nella tabella degli allegati la indica diversamente)</translation>
    </message>
    <message id="IDS_21504">
        <source>another record names the same heap allocation</source>
        <translation>un altro record nomina la stessa allocazione dello heap</translation>
    </message>
    <message id="IDS_21520">
        <source>the store refused its folder's items</source>
        <translation>l'archivio ha rifiutato gli elementi della sua cartella</translation>
    </message>
    <message id="IDS_21521">
        <source>the store refused to create it</source>
        <translation>l'archivio ha rifiutato di crearlo</translation>
    </message>
    <message id="IDS_21522">
        <source>the store refused its class or flags</source>
        <translation>l'archivio ha rifiutato la sua classe o i suoi flag</translation>
    </message>
    <message id="IDS_21523">
        <source>the store refused to save it</source>
        <translation>l'archivio ha rifiutato di salvarlo</translation>
    </message>
    <message id="IDS_21524">
        <source>the store gave no entry id for it</source>
        <translation>l'archivio non ha restituito alcun ID di voce per l'elemento</translation>
    </message>
    <message id="IDS_21525">
        <source>a message it embeds was written incompletely</source>
        <translation>un messaggio in esso incorporato è stato scritto in parte</translation>
    </message>
    <message id="IDS_21526">
        <source>attachment &quot;%1&quot; holds %2 bytes, more than one value of a PST file holds</source>
        <translation>l'allegato &quot;%1&quot; contiene %2 byte, più di quanti ne possa contenere un valore di un file PST</translation>
    </message>
    <message id="IDS_21527">
        <source>the store refused property %1</source>
        <translation>l'archivio ha rifiutato la proprietà %1</translation>
    </message>
    <message id="IDS_21528">
        <source>the store refused call %1</source>
        <translation>l'archivio ha rifiutato la chiamata %1</translation>
    </message>
    <message id="IDS_21529">
        <source>the store gave no id for named property %1</source>
        <translation>l'archivio non ha fornito alcun ID per la proprietà denominata %1</translation>
    </message>
    <message id="IDS_21530">
        <source>the store refused to remove property %1</source>
        <translation>l'archivio ha rifiutato di rimuovere la proprietà %1</translation>
    </message>
    <message id="IDS_21531">
        <source>the store refused the recipient list</source>
        <translation>l'archivio ha rifiutato l'elenco dei destinatari</translation>
    </message>
    <message id="IDS_21532">
        <source>the store refused recipient &quot;%1&quot;</source>
        <translation>l'archivio ha rifiutato il destinatario &quot;%1&quot;</translation>
    </message>
    <message id="IDS_21533">
        <source>the store refused list member &quot;%1&quot;</source>
        <translation>l'archivio ha rifiutato il membro della lista &quot;%1&quot;</translation>
    </message>
    <message id="IDS_21534">
        <source>the store refused the attendees</source>
        <translation>l'archivio ha rifiutato i partecipanti</translation>
    </message>
    <message id="IDS_21535">
        <source>the store refused the update of the recipients</source>
        <translation>l'archivio ha rifiutato l'aggiornamento dei destinatari</translation>
    </message>
    <message id="IDS_21536">
        <source>the store refused the list's name</source>
        <translation>l'archivio ha rifiutato il nome della lista</translation>
    </message>
    <message id="IDS_21537">
        <source>the store refused the RTF body</source>
        <translation>l'archivio ha rifiutato il corpo RTF</translation>
    </message>
    <message id="IDS_21538">
        <source>the store refused the attachment list</source>
        <translation>l'archivio ha rifiutato l'elenco degli allegati</translation>
    </message>
    <message id="IDS_21539">
        <source>the store refused the contact picture</source>
        <translation>l'archivio ha rifiutato l'immagine del contatto</translation>
    </message>
    <message id="IDS_21540">
        <source>the store refused attachment &quot;%1&quot;</source>
        <translation>l'archivio ha rifiutato l'allegato &quot;%1&quot;</translation>
    </message>
    <message id="IDS_21541">
        <source>the store refused property %1 of attachment &quot;%2&quot;</source>
        <translation>l'archivio ha rifiutato la proprietà %1 dell'allegato &quot;%2&quot;</translation>
    </message>
    <message id="IDS_21542">
        <source>the store refused to hide attachment &quot;%1&quot;</source>
        <translation>l'archivio ha rifiutato di nascondere l'allegato &quot;%1&quot;</translation>
    </message>
    <message id="IDS_21543">
        <source>the store refused to save attachment &quot;%1&quot;</source>
        <translation>l'archivio ha rifiutato di salvare l'allegato &quot;%1&quot;</translation>
    </message>
    <message id="IDS_21544">
        <source>the store refused column %1 of the attachment table</source>
        <translation>l'archivio ha rifiutato la colonna %1 della tabella degli allegati</translation>
    </message>
    <message id="IDS_21545">
        <source>the store refused to open the copy of an embedded message</source>
        <translation>l'archivio ha rifiutato di aprire la copia di un messaggio incorporato</translation>
    </message>
    <message id="IDS_21546">
        <source>the store refused to attach embedded message &quot;%1&quot;</source>
        <translation>l'archivio ha rifiutato di allegare il messaggio incorporato &quot;%1&quot;</translation>
    </message>
    <message id="IDS_21547">
        <source>the store refused to delete the held copy of an embedded message</source>
        <translation>l'archivio ha rifiutato di eliminare la copia provvisoria di un messaggio incorporato</translation>
    </message>
    <message id="IDS_21548">
        <source>the store refused the note's colour</source>
        <translation>l'archivio ha rifiutato il colore della nota</translation>
    </message>
    <message id="IDS_21549">
        <source>the store refused the note's position or size</source>
        <translation>l'archivio ha rifiutato la posizione o le dimensioni della nota</translation>
    </message>
    <message id="IDS_21550">
        <source>%1: not a valid folder name</source>
        <translation>%1: nome di cartella non valido</translation>
    </message>
    <message id="IDS_21551">
        <source>the sorted block rows could not be read back</source>
        <translation>non è stato possibile rileggere le righe ordinate dei blocchi</translation>
    </message>
    <message id="IDS_21552">
        <source>the block copies of the scan could not be read back</source>
        <translation>non è stato possibile rileggere le copie dei blocchi trovate dall'analisi</translation>
    </message>
    <message id="IDS_21553">
        <source>the index's blocks could not be read back from their scratch file</source>
        <translation>non è stato possibile rileggere i blocchi dell'indice dal loro file temporaneo</translation>
    </message>
    <message id="IDS_21554">
        <source>The folder %1 could not be created: %2</source>
        <translation>Impossibile creare la cartella %1: %2</translation>
    </message>
    <message id="IDS_21555">
        <source>The folder %1 could not be opened: %2</source>
        <translation>Impossibile aprire la cartella %1: %2</translation>
    </message>
    <message id="IDS_21556">
        <source>The folder %1 could not be inspected: %2</source>
        <translation>Impossibile esaminare la cartella %1: %2</translation>
    </message>
    <message id="IDS_21557">
        <source>The folder %1 is not owned by this user: %2</source>
        <translation>La cartella %1 non appartiene a questo utente: %2</translation>
    </message>
    <message id="IDS_21558">
        <source>The folder %1 could not be made private: %2</source>
        <translation>Impossibile rendere privata la cartella %1: %2</translation>
    </message>
    <message id="IDS_21559">
        <source>a write error</source>
        <translation>un errore di scrittura</translation>
    </message>
    <message id="IDS_21560">
        <source>its RTF body as stored (its stream fails its own checksum)</source>
        <translation>il suo corpo RTF così come è memorizzato (il suo flusso non supera il proprio checksum)</translation>
    </message>
    <message id="IDS_21561">
        <source>its subnode id names no subnode a value is kept in</source>
        <translation>il suo id di sottonodo non indica alcun sottonodo in cui sia conservato un valore</translation>
    </message>
    <message id="IDS_21562">
        <source>another record names the same subnode</source>
        <translation>un altro record indica lo stesso sottonodo</translation>
    </message>
    <message id="IDS_21570">
        <source>the name of its named value %1 (the name map's two copies of it disagree)</source>
        <translation>il nome del suo valore con nome %1 (le due copie della mappa dei nomi non concordano)</translation>
    </message>
    <message id="IDS_21571">
        <source>the name of named value %1 of %2 (the name map's two copies of it disagree)</source>
        <translation>il nome del valore con nome %1 di %2 (le due copie della mappa dei nomi non concordano)</translation>
    </message>
    <message id="IDS_21572">
        <source>Folder written as %1 where its parent's hierarchy table names it %2, in folder %3</source>
        <translation>Cartella scritta come %1 dove la tabella della gerarchia della cartella padre la chiama %2, nella cartella %3</translation>
    </message>
    <message id="IDS_21600">
        <source>the store library's reason %1</source>
        <translation>motivo %1 della libreria di archiviazione</translation>
    </message>
    <message id="IDS_21601">
        <source>the file ends early</source>
        <translation>il file termina prima del previsto</translation>
    </message>
    <message id="IDS_21602">
        <source>a range past the kept bytes</source>
        <translation>un intervallo oltre i byte conservati</translation>
    </message>
    <message id="IDS_21603">
        <source>the system wrote nothing</source>
        <translation>il sistema non ha scritto nulla</translation>
    </message>
    <message id="IDS_21604">
        <source>cannot create %1</source>
        <translation>impossibile creare %1</translation>
    </message>
    <message id="IDS_21605">
        <source>cannot write %1</source>
        <translation>impossibile scrivere %1</translation>
    </message>
    <message id="IDS_21606">
        <source>cannot read %1</source>
        <translation>impossibile leggere %1</translation>
    </message>
    <message id="IDS_21607">
        <source>cannot size %1</source>
        <translation>impossibile impostare la dimensione di %1</translation>
    </message>
    <message id="IDS_21608">
        <source>cannot sync %1</source>
        <translation>impossibile sincronizzare %1 sul disco</translation>
    </message>
    <message id="IDS_21609">
        <source>the file is closed</source>
        <translation>il file è chiuso</translation>
    </message>
    <message id="IDS_21610">
        <source>the file would pass the size limit of its layout</source>
        <translation>il file supererebbe il limite di dimensione del suo formato</translation>
    </message>
    <message id="IDS_21611">
        <source>a value larger than 4 GB cannot be stored</source>
        <translation>non è possibile memorizzare un valore superiore a 4 GB</translation>
    </message>
    <message id="IDS_21612">
        <source>data too large for a two-level block tree</source>
        <translation>dati troppo grandi per un albero di blocchi a due livelli</translation>
    </message>
    <message id="IDS_21613">
        <source>a leaf larger than a block</source>
        <translation>una foglia più grande di un blocco</translation>
    </message>
    <message id="IDS_21614">
        <source>block data too large</source>
        <translation>dati del blocco troppo grandi</translation>
    </message>
    <message id="IDS_21615">
        <source>a placement larger than the write buffer</source>
        <translation>un posizionamento più grande del buffer di scrittura</translation>
    </message>
    <message id="IDS_21616">
        <source>an unknown block</source>
        <translation>un blocco sconosciuto</translation>
    </message>
    <message id="IDS_21617">
        <source>a block past the block index</source>
        <translation>un blocco oltre l'indice dei blocchi</translation>
    </message>
    <message id="IDS_21618">
        <source>a compressed block does not inflate</source>
        <translation>un blocco compresso non si decomprime</translation>
    </message>
    <message id="IDS_21619">
        <source>a damaged block list</source>
        <translation>un elenco di blocchi danneggiato</translation>
    </message>
    <message id="IDS_21620">
        <source>a short block list</source>
        <translation>un elenco di blocchi troppo corto</translation>
    </message>
    <message id="IDS_21621">
        <source>a short internal block</source>
        <translation>un blocco interno troppo corto</translation>
    </message>
    <message id="IDS_21622">
        <source>a damaged subnode list</source>
        <translation>un elenco di sottonodi danneggiato</translation>
    </message>
    <message id="IDS_21623">
        <source>a short subnode list</source>
        <translation>un elenco di sottonodi troppo corto</translation>
    </message>
    <message id="IDS_21624">
        <source>a short subnode index</source>
        <translation>un indice di sottonodi troppo corto</translation>
    </message>
    <message id="IDS_21625">
        <source>the kept block records could not be read back</source>
        <translation>non è stato possibile rileggere i record dei blocchi conservati</translation>
    </message>
    <message id="IDS_21626">
        <source>the kept block records could not be changed</source>
        <translation>non è stato possibile modificare i record dei blocchi conservati</translation>
    </message>
    <message id="IDS_21627">
        <source>the kept message nodes could not be read back</source>
        <translation>non è stato possibile rileggere i nodi dei messaggi conservati</translation>
    </message>
    <message id="IDS_21628">
        <source>the kept message nodes could not be changed</source>
        <translation>non è stato possibile modificare i nodi dei messaggi conservati</translation>
    </message>
    <message id="IDS_21629">
        <source>the kept table rows could not be read back</source>
        <translation>non è stato possibile rileggere le righe di tabella conservate</translation>
    </message>
    <message id="IDS_21630">
        <source>a heap page could not be read back</source>
        <translation>non è stato possibile rileggere una pagina dell'heap</translation>
    </message>
    <message id="IDS_21631">
        <source>the table's row index could not be read back</source>
        <translation>non è stato possibile rileggere l'indice delle righe della tabella</translation>
    </message>
    <message id="IDS_21632">
        <source>a heap with a damaged first page</source>
        <translation>un heap con la prima pagina danneggiata</translation>
    </message>
    <message id="IDS_21633">
        <source>a damaged heap id</source>
        <translation>un ID di heap danneggiato</translation>
    </message>
    <message id="IDS_21634">
        <source>a missing subnode</source>
        <translation>un sottonodo mancante</translation>
    </message>
    <message id="IDS_21635">
        <source>a damaged value</source>
        <translation>un valore danneggiato</translation>
    </message>
    <message id="IDS_21636">
        <source>not a property context</source>
        <translation>non è un contesto di proprietà</translation>
    </message>
    <message id="IDS_21637">
        <source>a branch of a property context's B-tree cannot be read</source>
        <translation>non è possibile leggere un ramo dell'albero B di un contesto di proprietà</translation>
    </message>
    <message id="IDS_21638">
        <source>not a table context</source>
        <translation>non è un contesto di tabella</translation>
    </message>
    <message id="IDS_21639">
        <source>a table column lies outside the row or does not fit its type</source>
        <translation>una colonna della tabella è fuori dalla riga o non corrisponde al suo tipo</translation>
    </message>
    <message id="IDS_21640">
        <source>a table with a damaged row index</source>
        <translation>una tabella con l'indice delle righe danneggiato</translation>
    </message>
    <message id="IDS_21641">
        <source>a table with empty rows</source>
        <translation>una tabella con righe vuote</translation>
    </message>
    <message id="IDS_21642">
        <source>a table's row index points outside its rows</source>
        <translation>l'indice delle righe di una tabella punta fuori dalle sue righe</translation>
    </message>
    <message id="IDS_21643">
        <source>a table row's id differs from its index entry</source>
        <translation>l'ID di una riga della tabella differisce dalla sua voce di indice</translation>
    </message>
    <message id="IDS_21644">
        <source>the value does not match the property's type</source>
        <translation>il valore non corrisponde al tipo della proprietà</translation>
    </message>
    <message id="IDS_21645">
        <source>the message belongs to no store</source>
        <translation>il messaggio non appartiene ad alcun archivio</translation>
    </message>
    <message id="IDS_21646">
        <source>the store is closed</source>
        <translation>l'archivio è chiuso</translation>
    </message>
    <message id="IDS_21647">
        <source>the store is already closed</source>
        <translation>l'archivio è già chiuso</translation>
    </message>
    <message id="IDS_21648">
        <source>an embedded message is saved with the message that holds it</source>
        <translation>un messaggio incorporato viene salvato con il messaggio che lo contiene</translation>
    </message>
    <message id="IDS_21649">
        <source>a folder needs a name</source>
        <translation>una cartella deve avere un nome</translation>
    </message>
    <message id="IDS_21650">
        <source>a folder of that name already exists</source>
        <translation>esiste già una cartella con questo nome</translation>
    </message>
    <message id="IDS_21651">
        <source>the store's own folders cannot be deleted</source>
        <translation>le cartelle proprie dell'archivio non possono essere eliminate</translation>
    </message>
    <message id="IDS_21652">
        <source>no such folder</source>
        <translation>la cartella non esiste</translation>
    </message>
    <message id="IDS_21653">
        <source>no such parent folder</source>
        <translation>la cartella superiore non esiste</translation>
    </message>
    <message id="IDS_21654">
        <source>a named property needs a name</source>
        <translation>una proprietà con nome deve avere un nome</translation>
    </message>
    <message id="IDS_21655">
        <source>the store has no named-property ids left</source>
        <translation>l'archivio non ha più ID di proprietà con nome</translation>
    </message>
    <message id="IDS_21656">
        <source>the attachment's data could not be produced</source>
        <translation>non è stato possibile produrre i dati dell'allegato</translation>
    </message>
    <message id="IDS_21657">
        <source>the message's folder no longer exists</source>
        <translation>la cartella del messaggio non esiste più</translation>
    </message>
    <message id="IDS_21658">
        <source>the message was deleted</source>
        <translation>il messaggio è stato eliminato</translation>
    </message>
    <message id="IDS_21659">
        <source>no such message</source>
        <translation>il messaggio non esiste</translation>
    </message>
    <message id="IDS_21660">
        <source>the attachment table names a missing attachment</source>
        <translation>la tabella degli allegati nomina un allegato mancante</translation>
    </message>
    <message id="IDS_21661">
        <source>an embedded message's node is missing</source>
        <translation>manca il nodo di un messaggio incorporato</translation>
    </message>
    <message id="IDS_21662">
        <source>File too large</source>
        <translation>File troppo grande</translation>
    </message>
    <message id="IDS_21681">
        <source>its recipients as its To, Cc and Bcc lists name them</source>
        <translation>i suoi destinatari come li nominano i suoi elenchi A, Cc e Ccn</translation>
    </message>
    <message id="IDS_21682">
        <source>the data of %1 at the length its attachment size allows</source>
        <translation>i dati di %1 alla lunghezza consentita dalla sua dimensione di allegato</translation>
    </message>
    <message id="IDS_21683">
        <source>Item written with a value other than its folder's contents table lists (property %3), in folder %1: %2</source>
        <translation>Elemento scritto con un valore diverso da quello che elenca la tabella del contenuto della sua cartella (proprietà %3), nella cartella %1: %2</translation>
    </message>
    <message id="IDS_21663">
        <source>its type is not the one its property has</source>
        <translation>il suo tipo non è quello della sua proprietà</translation>
    </message>
    <message id="IDS_21664">
        <source>the entry id beside it gives the address otherwise</source>
        <translation>l'ID voce accanto dà un altro indirizzo</translation>
    </message>
    <message id="IDS_21690">
        <source>its search key does not give the address type and address beside it</source>
        <translation>la sua chiave di ricerca non riporta il tipo di indirizzo e l'indirizzo accanto</translation>
    </message>
    <message id="IDS_21691">
        <source>it is empty while the address beside it gives one</source>
        <translation>è vuoto mentre l'indirizzo accanto ne indica uno</translation>
    </message>
    <message id="IDS_21692">
        <source>it is empty while the subject gives one</source>
        <translation>è vuoto mentre l'oggetto ne indica uno</translation>
    </message>
    <message id="IDS_21735">
        <source>it is not the subject without its prefix</source>
        <translation>non è l'oggetto senza il suo prefisso</translation>
    </message>
    <message id="IDS_21736">
        <source>it is not the address beside it, whose type is SMTP</source>
        <translation>non è l'indirizzo accanto, il cui tipo è SMTP</translation>
    </message>
    <message id="IDS_21737">
        <source>its property never takes this value</source>
        <translation>la sua proprietà non assume mai questo valore</translation>
    </message>
    <message id="IDS_21710">
        <source>it is empty while another value of the item gives it</source>
        <translation>è vuoto mentre un altro valore dell’elemento lo fornisce</translation>
    </message>
    <message id="IDS_21711">
        <source>it is not the code page of the character set its HTML body names</source>
        <translation>non è la tabella codici del set di caratteri indicato dal suo corpo HTML</translation>
    </message>
    <message id="IDS_21712">
        <source>another value of the item that repeats it gives it otherwise</source>
        <translation>un altro valore dell’elemento che lo ripete lo dà diversamente</translation>
    </message>
    <message id="IDS_21713">
        <source>the item's message class never has it</source>
        <translation>la classe di messaggio dell’elemento non lo ha mai</translation>
    </message>
    <message id="IDS_21714">
        <source>its allocation is empty, unlike the item's other empty values</source>
        <translation>la sua allocazione è vuota, a differenza degli altri valori vuoti dell'elemento</translation>
    </message>
    <message id="IDS_21715">
        <source>it holds the value of another property of the item</source>
        <translation>contiene il valore di un'altra proprietà dell'elemento</translation>
    </message>
    <message id="IDS_21716">
        <source>its language's code page is not the one its RTF body is written in</source>
        <translation>la tabella codici della sua lingua non è quella in cui è scritto il suo corpo RTF</translation>
    </message>
    <message id="IDS_21721">
        <source>the two display names of its recipient differ</source>
        <translation>i due nomi visualizzati del suo destinatario differiscono</translation>
    </message>
    <message id="IDS_21722">
        <source>the file's index page at offset %1 gives counts its tree does not have (its entry size, most entries, count or level): what it lists was not read; items may be missing or misplaced</source>
        <translation>la pagina dell'indice del file all'offset %1 riporta conteggi che il suo albero non ha (dimensione della voce, numero massimo di voci, numero o livello): ciò che elenca non è stato letto; alcuni elementi potrebbero mancare o essere collocati in modo errato</translation>
    </message>
    <message id="IDS_21723">
        <source>its id is no standard property's, and the property beside it, of its type, is missing</source>
        <translation>il suo identificativo non è quello di alcuna proprietà standard, e manca la proprietà accanto, del suo tipo</translation>
    </message>
    <message id="IDS_21724">
        <source>its bytes are not the size its property always has</source>
        <translation>i suoi byte non hanno la dimensione che la sua proprietà ha sempre</translation>
    </message>
    <message id="IDS_21730">
        <source>it is gone while another value of the item gives it</source>
        <translation>manca, benché un altro valore dell'elemento lo indichi</translation>
    </message>
    <message id="IDS_21693">
        <source>the value kept in subnode %1, which none of its records names</source>
        <translation>il valore contenuto nel sottonodo %1, che nessuno dei suoi record nomina</translation>
    </message>
    <message id="IDS_21694">
        <source>the value kept in subnode %1 of %2, which none of its records names</source>
        <translation>il valore contenuto nel sottonodo %1 di %2, che nessuno dei suoi record nomina</translation>
    </message>
    <message id="IDS_21700">
        <source>Items whose blocks the block index disputes</source>
        <translation>Elementi i cui blocchi l'indice dei blocchi contesta</translation>
    </message>
    <message id="IDS_21701">
        <source>Block %1 is stored as %2 bytes where the block index gives %3: what names it was read as stored</source>
        <translation>Il blocco %1 è memorizzato con %2 byte dove l'indice dei blocchi ne indica %3: ciò che lo nomina è stato letto come memorizzato</translation>
    </message>
    <message id="IDS_21702">
        <source>Block %1 is named %2 times where the block index allows %3: which of the items naming it is damaged cannot be told</source>
        <translation>Il blocco %1 è nominato %2 volte dove l'indice dei blocchi ne consente %3: non si può dire quale degli elementi che lo nominano sia danneggiato</translation>
    </message>
    <message id="IDS_21703">
        <source>Item naming it, in folder %1</source>
        <translation>Elemento che lo nomina, nella cartella %1</translation>
    </message>
    <message id="IDS_21704">
        <source>the file's index names page %3 at offset %1, where page %2 lies, an older or another page: what it lists was not read; items may be missing or misplaced</source>
        <translation>l'indice del file indica la pagina %3 all'offset %1, dove si trova la pagina %2, una pagina più vecchia o un'altra: ciò che elenca non è stato letto; alcuni elementi potrebbero mancare o essere collocati in modo errato</translation>
    </message>
    <message id="IDS_21725">
        <source>the values of %1 in full (they add up to less than its attachment size)</source>
        <translation>i valori di %1 per intero (sommati sono meno della sua dimensione di allegato)</translation>
    </message>
    <message id="IDS_21740">
        <source>Folder whose own data could not be read, written from an older copy of it: %1</source>
        <translation>Cartella di cui non è stato possibile leggere i dati propri, scritta a partire da una sua copia precedente: %1</translation>
    </message>
</context>
</TS>
