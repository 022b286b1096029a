<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>Pelmora</name>
    <message id="IDS_100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>L'initialisation d'OLE a échoué. Vérifiez que les bibliothèques OLE sont dans la bonne version.</translation>
    </message>
    <message id="IDS_102">
        <source>Stop Process</source>
        <translation>Arrêter le traitement</translation>
    </message>
    <message id="IDS_103">
        <source>Index</source>
        <translation>N°</translation>
    </message>
    <message id="IDS_104">
        <source>File Name</source>
        <translation>Nom</translation>
    </message>
    <message id="IDS_105">
        <source>File Path</source>
        <translation>Chemin du fichier</translation>
    </message>
    <message id="IDS_106">
        <source>Start Date</source>
        <translation>Date de début</translation>
    </message>
    <message id="IDS_107">
        <source>Apply Upto File Index</source>
        <translation>Appliquer jusqu'au n°</translation>
    </message>
    <message id="IDS_108">
        <source>End Date</source>
        <translation>Date de fin</translation>
    </message>
    <message id="IDS_109">
        <source>Apply Upto File Index</source>
        <translation>Appliquer jusqu'au n°</translation>
    </message>
    <message id="IDS_110">
        <source>Destination Path</source>
        <translation>Dossier de destination</translation>
    </message>
    <message id="IDS_111">
        <source>Apply Upto File Index</source>
        <translation>Appliquer jusqu'au n°</translation>
    </message>
    <message id="IDS_112">
        <source>Click on size and/or destination path column and change value. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Cliquez dans la colonne de la taille ou du dossier de destination pour en changer la valeur. Pour appliquer les mêmes critères à plusieurs fichiers, choisissez le numéro du dernier fichier dans « Appliquer jusqu'au n° ».</translation>
    </message>
    <message id="IDS_113">
        <source>Batch Files (*.DAT)|*.DAT||</source>
        <translation>Fichiers batch (*.DAT)|*.DAT||</translation>
    </message>
    <message id="IDS_114">
        <source>Batch File (*.DAT)|*.DAT|Input File (*.TXT)|*.TXT||</source>
        <translation>Fichier batch (*.DAT)|*.DAT|Fichier d'entrée (*.TXT)|*.TXT||</translation>
    </message>
    <message id="IDS_115">
        <source>Select a valid destination path.</source>
        <translation>Sélectionnez un dossier de destination valide.</translation>
    </message>
    <message id="IDS_116">
        <source>Split Size (GB)</source>
        <translation>Taille de découpage (Go)</translation>
    </message>
    <message id="IDS_117">
        <source>Apply Upto File Index</source>
        <translation>Appliquer jusqu'au n°</translation>
    </message>
    <message id="IDS_118">
        <source>Adding file : %1.</source>
        <translation>Ajout du fichier : %1.</translation>
    </message>
    <message id="IDS_119">
        <source>Do you want to exit?</source>
        <translation>Voulez-vous quitter ?</translation>
    </message>
    <message id="IDS_120">
        <source>Select Destination:</source>
        <translation>Choisir la destination :</translation>
    </message>
    <message id="IDS_121">
        <source>Change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Cliquez sur une cellule du tableau pour changer la « Date de début », la « Date de fin » ou le « Dossier de destination ». Pour appliquer les mêmes critères à plusieurs fichiers, choisissez le numéro du dernier fichier dans « Appliquer jusqu'au n° ».</translation>
    </message>
    <message id="IDS_122">
        <source>Invalid batch file. Select a valid batch file.</source>
        <translation>Fichier batch non valide. Sélectionnez un fichier batch valide.</translation>
    </message>
    <message id="IDS_123">
        <source>Error opening batch file.</source>
        <translation>Impossible d'ouvrir le fichier batch.</translation>
    </message>
    <message id="IDS_124">
        <source>Another instance of this application is already running.</source>
        <translation>Une autre instance de cette application est déjà en cours d'exécution.</translation>
    </message>
    <message id="IDS_126">
        <source>Select source PST.</source>
        <translation>Sélectionnez le fichier PST source.</translation>
    </message>
    <message id="IDS_127">
        <source>Select single PST file.</source>
        <translation>Sélectionnez un seul fichier PST.</translation>
    </message>
    <message id="IDS_128">
        <source>Select number of months between 1 to 204.</source>
        <translation>Choisissez un nombre de mois compris entre 1 et 204.</translation>
    </message>
    <message id="IDS_130">
        <source>Log Report Saved</source>
        <translation>Rapport enregistré</translation>
    </message>
    <message id="IDS_131">
        <source>MS Oulook is already open. Please close MS Outlook to run this application.</source>
        <translation>MS Outlook est déjà ouvert. Fermez MS Outlook pour utiliser cette application.</translation>
    </message>
    <message id="IDS_132">
        <source>Error opening file.</source>
        <translation>Impossible d'ouvrir le fichier.</translation>
    </message>
    <message id="IDS_133">
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message id="IDS_134">
        <source>Wait while software analyses selected file...</source>
        <translation>Veuillez patienter pendant l'analyse du fichier sélectionné...</translation>
    </message>
    <message id="IDS_136">
        <source>Software needs to restart to update configuration.
Select the PST files again after the software restarts.</source>
        <translation>Le logiciel doit redémarrer pour mettre à jour sa configuration.
Sélectionnez de nouveau les fichiers PST après le redémarrage.</translation>
    </message>
    <message id="IDS_137">
        <source>Batch File</source>
        <translation>Fichier batch</translation>
    </message>
    <message id="IDS_138">
        <source>Status :</source>
        <translation>État :</translation>
    </message>
    <message id="IDS_139">
        <source>Install MS Outlook to proceed further.</source>
        <translation>Installez MS Outlook pour continuer.</translation>
    </message>
    <message id="IDS_140">
        <source>Scanning file %1...</source>
        <translation>Analyse du fichier %1...</translation>
    </message>
    <message id="IDS_141">
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message id="IDS_142">
        <source>Not a valid PST file.</source>
        <translation>Ce n'est pas un fichier PST valide.</translation>
    </message>
    <message id="IDS_144">
        <source>Source File</source>
        <translation>Fichier source</translation>
    </message>
    <message id="IDS_145">
        <source>Splitted File</source>
        <translation>Fichier découpé</translation>
    </message>
    <message id="IDS_146">
        <source>Splitting PST file %1...</source>
        <translation>Découpage du fichier PST %1...</translation>
    </message>
    <message id="IDS_147">
        <source>Getting folder list...</source>
        <translation>Lecture de la liste des dossiers...</translation>
    </message>
    <message id="IDS_148">
        <source>Getting email id list...</source>
        <translation>Lecture de la liste des adresses e-mail...</translation>
    </message>
    <message id="IDS_150">
        <source>Total Items</source>
        <translation>Nombre total d'éléments</translation>
    </message>
    <message id="IDS_151">
        <source>Splitted Items</source>
        <translation>Éléments découpés</translation>
    </message>
    <message id="IDS_152">
        <source>Total Contacts</source>
        <translation>Nombre total de contacts</translation>
    </message>
    <message id="IDS_153">
        <source>Total Distribution List</source>
        <translation>Nombre total de listes de distribution</translation>
    </message>
    <message id="IDS_154">
        <source>Total Mails</source>
        <translation>Nombre total de messages</translation>
    </message>
    <message id="IDS_155">
        <source>Total Notes</source>
        <translation>Nombre total de notes</translation>
    </message>
    <message id="IDS_156">
        <source>Total Journals</source>
        <translation>Nombre total d'entrées de journal</translation>
    </message>
    <message id="IDS_157">
        <source>Total Distribution Lists</source>
        <translation>Nombre total de listes de distribution</translation>
    </message>
    <message id="IDS_158">
        <source>Total Contacts</source>
        <translation>Nombre total de contacts</translation>
    </message>
    <message id="IDS_159">
        <source>Total Calendar Items</source>
        <translation>Nombre total d'éléments de calendrier</translation>
    </message>
    <message id="IDS_160">
        <source>Set split size less than the PST size.</source>
        <translation>Choisissez une taille de découpage inférieure à la taille du fichier PST.</translation>
    </message>
    <message id="IDS_161">
        <source>Select split option.</source>
        <translation>Choisissez une option de découpage.</translation>
    </message>
    <message id="IDS_162">
        <source>Select email ids for splitting.</source>
        <translation>Sélectionnez les adresses e-mail à découper.</translation>
    </message>
    <message id="IDS_163">
        <source>Splitting completed.</source>
        <translation>Découpage terminé.</translation>
    </message>
    <message id="IDS_164">
        <source>Select a folder to split PST.</source>
        <translation>Sélectionnez un dossier du fichier PST à découper.</translation>
    </message>
    <message id="IDS_165">
        <source>Do you want to stop the current process?

This process cannot be resumed from current state and has to be restarted.</source>
        <translation>Voulez-vous arrêter le traitement en cours ?

Il ne pourra pas reprendre là où il s'est arrêté et devra être relancé.</translation>
    </message>
    <message id="IDS_167">
        <source>No log available to save.</source>
        <translation>Aucun rapport à enregistrer.</translation>
    </message>
    <message id="IDS_168">
        <source>Collecting Mailbox Objects...</source>
        <translation>Collecte des objets de la boîte aux lettres...</translation>
    </message>
    <message id="IDS_177">
        <source>Split size</source>
        <translation>Taille de découpage</translation>
    </message>
    <message id="IDS_179">
        <source>Split Complete</source>
        <translation>Découpage terminé</translation>
    </message>
    <message id="IDS_181">
        <source>Select Mail Id</source>
        <translation>Choisir une adresse e-mail</translation>
    </message>
    <message id="IDS_184">
        <source>Split PST</source>
        <translation>Découper le PST</translation>
    </message>
    <message id="IDS_186">
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message id="IDS_188">
        <source>Select PST</source>
        <translation>Choisir un PST</translation>
    </message>
    <message id="IDS_190">
        <source>File Exists</source>
        <translation>Le fichier existe</translation>
    </message>
    <message id="IDS_192">
        <source>Select Destination</source>
        <translation>Choisir la destination</translation>
    </message>
    <message id="IDS_229">
        <source>Total Tasks</source>
        <translation>Nombre total de tâches</translation>
    </message>
    <message id="IDS_238">
        <source>Log Report</source>
        <translation>Rapport</translation>
    </message>
    <message id="IDS_240">
        <source>Log Location</source>
        <translation>Emplacement du rapport</translation>
    </message>
    <message id="IDS_243">
        <source>Adding folder %1...</source>
        <translation>Ajout du dossier %1...</translation>
    </message>
    <message id="IDS_283">
        <source>A new update %1 is available. Click Next to proceed further.</source>
        <translation>La mise à jour %1 est disponible. Cliquez sur Suivant pour continuer.</translation>
    </message>
    <message id="IDS_284">
        <source>Application has all latest updates. Click Cancel to close window.</source>
        <translation>L'application est à jour. Cliquez sur Annuler pour fermer la fenêtre.</translation>
    </message>
    <message id="IDS_285">
        <source>This application is updated.</source>
        <translation>Cette application a été mise à jour.</translation>
    </message>
    <message id="IDS_286">
        <source>Connection to server could not be established. Please try later.</source>
        <translation>Impossible de joindre le serveur. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="IDS_288">
        <source>This process can not be resumed from the current stage.

Do you want to abort the current process?</source>
        <translation>Ce traitement ne pourra pas reprendre à l'étape actuelle.

Voulez-vous l'interrompre ?</translation>
    </message>
    <message id="IDS_292">
        <source>Application has all latest updates.</source>
        <translation>L'application est à jour.</translation>
    </message>
    <message id="IDS_440">
        <source>Select a PST file to proceed.</source>
        <translation>Sélectionnez un fichier PST pour continuer.</translation>
    </message>
    <message id="IDS_441">
        <source>Process involves scanning of the selected file.
Do you want to proceed with the selected file?</source>
        <translation>Le traitement commence par une analyse du fichier sélectionné.
Voulez-vous continuer avec ce fichier ?</translation>
    </message>
    <message id="IDS_443">
        <source>Select Mail IDs:</source>
        <translation>Adresses e-mail :</translation>
    </message>
    <message id="IDS_444">
        <source>Select Folders:</source>
        <translation>Dossiers :</translation>
    </message>
    <message id="IDS_445">
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message id="IDS_446">
        <source>Modification Date</source>
        <translation>Date de modification</translation>
    </message>
    <message id="IDS_447">
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message id="IDS_462">
        <source>Invalid option</source>
        <translation>Option non valide</translation>
    </message>
    <message id="IDS_468">
        <source>Following files already exist.</source>
        <translation>Les fichiers suivants existent déjà.</translation>
    </message>
    <message id="IDS_471">
        <source>Select split size less than file size for following files.</source>
        <translation>Choisissez pour les fichiers suivants une taille de découpage inférieure à leur taille.</translation>
    </message>
    <message id="IDS_476">
        <source>Process aborted by user.</source>
        <translation>Traitement interrompu par l'utilisateur.</translation>
    </message>
    <message id="IDS_477">
        <source>Select start date smaller than end date.</source>
        <translation>La date de début doit précéder la date de fin.</translation>
    </message>
    <message id="IDS_478">
        <source>Select start date smaller than end date for following files.</source>
        <translation>Pour les fichiers suivants, la date de début doit précéder la date de fin.</translation>
    </message>
    <message id="IDS_479">
        <source>Log Report has been saved:
%1</source>
        <translation>Le rapport a été enregistré :
%1</translation>
    </message>
    <message id="IDS_480">
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message id="IDS_481">
        <source>No items match your search.</source>
        <translation>Aucun élément ne correspond à votre recherche.</translation>
    </message>
    <message id="IDS_482">
        <source>Mail IDs</source>
        <translation>Adresses e-mail</translation>
    </message>
    <message id="IDS_483">
        <source>This action will clear currently added PST files.
Do you still want to proceed?</source>
        <translation>Cette action retire les fichiers PST ajoutés.
Voulez-vous tout de même continuer ?</translation>
    </message>
    <message id="IDS_484">
        <source>You can split PST files 'By Date' only, using selected batch file.</source>
        <translation>Avec le fichier batch sélectionné, les fichiers PST ne peuvent être découpés que « Par date ».</translation>
    </message>
    <message id="IDS_485">
        <source>You can split PST files 'By Size' only, using selected batch file.</source>
        <translation>Avec le fichier batch sélectionné, les fichiers PST ne peuvent être découpés que « Par taille ».</translation>
    </message>
    <message id="IDS_486">
        <source>Error Accessing Outlook.</source>
        <translation>Impossible d'accéder à Outlook.</translation>
    </message>
    <message id="IDS_487">
        <source>Splitting of following PST files failed. Ensure the files are valid PST files.</source>
        <translation>Le découpage des fichiers PST suivants a échoué. Vérifiez qu'il s'agit de fichiers PST valides.</translation>
    </message>
    <message id="IDS_488">
        <source>Select date 1 Jan 2000 or above. </source>
        <translation>Choisissez une date à partir du 1er janvier 2000.</translation>
    </message>
    <message id="IDS_489">
        <source>Batch file created successfully.</source>
        <translation>Le fichier batch a été créé.</translation>
    </message>
    <message id="IDS_490">
        <source>Split</source>
        <translation>Découper</translation>
    </message>
    <message id="IDS_491">
        <source>Processing %1 of %2...</source>
        <translation>Traitement de %1 sur %2...</translation>
    </message>
    <message id="IDS_496">
        <source>Date Range:</source>
        <translation>Période :</translation>
    </message>
    <message id="IDS_498">
        <source>Specify Size:</source>
        <translation>Taille :</translation>
    </message>
    <message id="IDS_500">
        <source>Select Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message id="IDS_502">
        <source>PST File (*.PST)|*.PST||</source>
        <translation>Fichier PST (*.PST)|*.PST||</translation>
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
        <translation>Choisissez une taille pour lancer le découpage.</translation>
    </message>
    <message id="IDS_514">
        <source>This will clear all current selections, do you wish to continue?</source>
        <translation>Toutes les sélections actuelles seront effacées. Voulez-vous continuer ?</translation>
    </message>
    <message id="IDS_518">
        <source>Updates downloaded successfully</source>
        <translation>Les mises à jour ont été téléchargées</translation>
    </message>
    <message id="IDS_521">
        <source>Click Finish button to install the downloaded updates</source>
        <translation>Cliquez sur Terminer pour installer les mises à jour téléchargées</translation>
    </message>
    <message id="IDS_522">
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message id="IDS_524">
        <source>By Date</source>
        <translation>Par date</translation>
    </message>
    <message id="IDS_525">
        <source>By Size</source>
        <translation>Par taille</translation>
    </message>
    <message id="IDS_526">
        <source>By Mail ID</source>
        <translation>Par adresse e-mail</translation>
    </message>
    <message id="IDS_527">
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message id="IDS_528">
        <source>Add PST</source>
        <translation>Ajouter PST</translation>
    </message>
    <message id="IDS_529">
        <source>Find PST</source>
        <translation>Rechercher PST</translation>
    </message>
    <message id="IDS_530">
        <source>Select Batch File</source>
        <translation>Choisir un fichier batch</translation>
    </message>
    <message id="IDS_531">
        <source>Create Batch File</source>
        <translation>Créer un fichier batch</translation>
    </message>
    <message id="IDS_532">
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message id="IDS_533">
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message id="IDS_534">
        <source>Log Report</source>
        <translation>Rapport</translation>
    </message>
    <message id="IDS_538">
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message id="IDS_539">
        <source>Help Topics</source>
        <translation>Rubriques d'aide</translation>
    </message>
    <message id="IDS_540">
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message id="IDS_541">
        <source>Knowledgebase</source>
        <translation>Base de connaissances</translation>
    </message>
    <message id="IDS_543">
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message id="IDS_544">
        <source>Update Wizard</source>
        <translation>Assistant de mise à jour</translation>
    </message>
    <message id="IDS_547">
        <source>Une autre instance de cette application est déjà en cours d'exécution.</source>
        <translation>Une autre instance de cette application est déjà en cours d'exécution.</translation>
    </message>
    <message id="IDS_548">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="IDS_549">
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message id="IDS_550">
        <source>Ein anderer Vorgang dieser Anwendung läuft bereits.</source>
        <translation>Ein anderer Vorgang dieser Anwendung läuft bereits.</translation>
    </message>
    <message id="IDS_551">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="IDS_552">
        <source>Change Language</source>
        <translation>Changer de langue</translation>
    </message>
    <message id="IDS_553">
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message id="IDS_554">
        <source>Modify Visual Style</source>
        <translation>Modifier l'apparence</translation>
    </message>
    <message id="IDS_555">
        <source>Choose one of the following themes:
Office 2016 Colorful, Office 2016 White</source>
        <translation>Choisissez l'un des thèmes suivants :
Office 2016 Couleur, Office 2016 Blanc</translation>
    </message>
    <message id="IDS_556">
        <source>Select &amp;&amp; Split</source>
        <translation>Sélectionner et découper</translation>
    </message>
    <message id="IDS_557">
        <source>Select split size :</source>
        <translation>Taille de découpage :</translation>
    </message>
    <message id="IDS_558">
        <source>month(s)</source>
        <translation>mois</translation>
    </message>
    <message id="IDS_559">
        <source>Between</source>
        <translation>Entre le</translation>
    </message>
    <message id="IDS_560">
        <source>and</source>
        <translation>et le</translation>
    </message>
    <message id="IDS_561">
        <source>Select PST Files to Split :</source>
        <translation>Fichiers PST à découper :</translation>
    </message>
    <message id="IDS_564">
        <source>Splitting Option :</source>
        <translation>Option de découpage :</translation>
    </message>
    <message id="IDS_566">
        <source>In last</source>
        <translation>Les derniers</translation>
    </message>
    <message id="IDS_568">
        <source>Select :</source>
        <translation>Sélection :</translation>
    </message>
    <message id="IDS_569">
        <source>Customize Split Options :</source>
        <translation>Personnaliser le découpage :</translation>
    </message>
    <message id="IDS_570">
        <source>You can change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table.If multiple files have same criteria then same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Cliquez sur une cellule du tableau pour changer la « Date de début », la « Date de fin » ou le « Dossier de destination ». Si plusieurs fichiers ont les mêmes critères, choisissez le numéro du dernier d'entre eux dans « Appliquer jusqu'au n° ».</translation>
    </message>
    <message id="IDS_571">
        <source>Select PST Files to Split :</source>
        <translation>Fichiers PST à découper :</translation>
    </message>
    <message id="IDS_572">
        <source>Choose Destination :</source>
        <translation>Destination :</translation>
    </message>
    <message id="IDS_573">
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message id="IDS_574">
        <source>Select Splitting Option :</source>
        <translation>Option de découpage :</translation>
    </message>
    <message id="IDS_575">
        <source>Splitting 'By Mail ID' and 'Select &amp;&amp; Split' options are available for splitting of single PST only.</source>
        <translation>Les options « Par adresse e-mail » et « Sélectionner et découper » ne s'appliquent qu'à un seul fichier PST.</translation>
    </message>
    <message id="IDS_576">
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message id="IDS_577">
        <source>Unselect All</source>
        <translation>Tout désélectionner</translation>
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
        <translation>Veuillez patienter pendant l'analyse du fichier sélectionné...</translation>
    </message>
    <message id="IDS_581">
        <source>Drop PST files here, or click to add them</source>
        <translation>Déposez des fichiers PST ici, ou cliquez pour les ajouter</translation>
    </message>
    <message id="IDS_21000">
        <source>Save Batch File</source>
        <translation>Enregistrer le fichier batch</translation>
    </message>
    <message id="IDS_21001">
        <source>Select destination path to save batch file.</source>
        <translation>Choisissez l'emplacement où enregistrer le fichier batch.</translation>
    </message>
    <message id="IDS_21002">
        <source>All your selected preferences and log for current operation will be saved as a batch file.</source>
        <translation>Les fichiers et les critères choisis pour cette opération seront enregistrés dans un fichier batch.</translation>
    </message>
    <message id="IDS_21003">
        <source>What is batch file?</source>
        <translation>Qu'est-ce qu'un fichier batch ?</translation>
    </message>
    <message id="IDS_21004">
        <source>Select batch file to split pst files.</source>
        <translation>Choisissez le fichier batch qui décrit les fichiers PST à découper.</translation>
    </message>
    <message id="IDS_21005">
        <source>To select user created batch file, change 'Files of Type' to 'Input File ( TXT )' in 'Open dialog.'</source>
        <translation>Pour choisir un fichier batch écrit à la main, sélectionnez le type « Fichier d'entrée (TXT) » dans la boîte de dialogue d'ouverture.</translation>
    </message>
    <message id="IDS_21006">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_21007">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="IDS_21008">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="IDS_21009">
        <source>Only the first %1 records of the batch file were read. Record %2 is not valid; it and the records after it were left out.</source>
        <translation>Seuls les %1 premiers enregistrements du fichier batch ont été lus. L'enregistrement %2 n'est pas valide ; il a été ignoré avec tous ceux qui le suivent.</translation>
    </message>
    <message id="IDS_21010">
        <source>The language files for %1 could not be loaded. The interface stays in the current language.</source>
        <translation>Les fichiers de langue « %1 » n'ont pas pu être chargés. L'interface reste dans la langue actuelle.</translation>
    </message>
    <message id="IDS_21011">
        <source>The batch file %1 could not be written.

%2</source>
        <translation>Impossible d'écrire le fichier batch %1.

%2</translation>
    </message>
    <message id="IDS_21012">
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message id="IDS_21013">
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message id="IDS_21014">
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message id="IDS_21015">
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message id="IDS_21016">
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message id="IDS_21017">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="IDS_21018">
        <source>Stopping the current process...</source>
        <translation>Arrêt du traitement en cours...</translation>
    </message>
    <message id="IDS_21020">
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message id="IDS_21021">
        <source>Product Information</source>
        <translation>Informations sur le produit</translation>
    </message>
    <message id="IDS_21022">
        <source>Edition :</source>
        <translation>Édition :</translation>
    </message>
    <message id="IDS_21023">
        <source>Version :</source>
        <translation>Version :</translation>
    </message>
    <message id="IDS_21024">
        <source>System Information</source>
        <translation>Informations système</translation>
    </message>
    <message id="IDS_21025">
        <source>O. S. :</source>
        <translation>Système :</translation>
    </message>
    <message id="IDS_21026">
        <source>Contact Support</source>
        <translation>Contacter l'assistance</translation>
    </message>
    <message id="IDS_21027">
        <source>View User License</source>
        <translation>Voir la licence d'utilisation</translation>
    </message>
    <message id="IDS_21028">
        <source>Computer :</source>
        <translation>Ordinateur :</translation>
    </message>
    <message id="IDS_21029">
        <source>User License</source>
        <translation>Licence d'utilisation</translation>
    </message>
    <message id="IDS_21130">
        <source>The file does not begin with the marker of a batch file.</source>
        <translation>Le fichier ne commence pas par le marqueur d'un fichier batch.</translation>
    </message>
    <message id="IDS_21131">
        <source>Record %1 is cut short: the file ends inside it.</source>
        <translation>L'enregistrement %1 est tronqué : le fichier se termine en son milieu.</translation>
    </message>
    <message id="IDS_21132">
        <source>The file says it holds %3 records, which it cannot hold.</source>
        <translation>Le fichier indique %3 enregistrements, ce qu'il ne peut pas contenir.</translation>
    </message>
    <message id="IDS_21133">
        <source>Record %1, %2: the path holds a NUL character.</source>
        <translation>Enregistrement %1, %2 : le chemin contient un caractère NUL.</translation>
    </message>
    <message id="IDS_21134">
        <source>Record %1, %2: the folder &quot;%3&quot; does not exist or cannot be entered.</source>
        <translation>Enregistrement %1, %2 : le dossier « %3 » n'existe pas ou n'est pas accessible.</translation>
    </message>
    <message id="IDS_21135">
        <source>The file is too large to be a batch file.</source>
        <translation>Le fichier est trop volumineux pour être un fichier batch.</translation>
    </message>
    <message id="IDS_21136">
        <source>Record %1, %2: &quot;%3&quot; is not a whole number of GB.</source>
        <translation>Enregistrement %1, %2 : « %3 » n'est pas un nombre entier de Go.</translation>
    </message>
    <message id="IDS_21137">
        <source>Record %1, %2: %3 GB is not one of the sizes 1, 2, 5, 7 and 10 GB.</source>
        <translation>Enregistrement %1, %2 : %3 Go ne fait pas partie des tailles 1, 2, 5, 7 et 10 Go.</translation>
    </message>
    <message id="IDS_21138">
        <source>Record %1, %2: &quot;%3&quot; is not a date written MM/DD/YYYY.</source>
        <translation>Enregistrement %1, %2 : « %3 » n'est pas une date écrite MM/JJ/AAAA.</translation>
    </message>
    <message id="IDS_21139">
        <source>Record %1, %2: &quot;%3&quot; does not end in .pst.</source>
        <translation>Enregistrement %1, %2 : « %3 » ne se termine pas par .pst.</translation>
    </message>
    <message id="IDS_21140">
        <source>Record %1, %2: missing, or not ended by ';'.</source>
        <translation>Enregistrement %1, %2 : absent ou non terminé par « ; ».</translation>
    </message>
    <message id="IDS_21141">
        <source>Record %1, %2: empty.</source>
        <translation>Enregistrement %1, %2 : vide.</translation>
    </message>
    <message id="IDS_21142">
        <source>The file holds no record. Each field of a record ends with ';'.</source>
        <translation>Le fichier ne contient aucun enregistrement. Chaque champ d'un enregistrement se termine par « ; ».</translation>
    </message>
    <message id="IDS_21143">
        <source>%3 could not be read.</source>
        <translation>Impossible de lire %3.</translation>
    </message>
    <message id="IDS_21145">
        <source>source path</source>
        <translation>chemin source</translation>
    </message>
    <message id="IDS_21146">
        <source>destination folder</source>
        <translation>dossier de destination</translation>
    </message>
    <message id="IDS_21147">
        <source>split size</source>
        <translation>taille de division</translation>
    </message>
    <message id="IDS_21148">
        <source>start date</source>
        <translation>date de début</translation>
    </message>
    <message id="IDS_21149">
        <source>end date</source>
        <translation>date de fin</translation>
    </message>
    <message id="IDS_21150">
        <source>Splitting of the following PST files failed, each for the reason given beside it.</source>
        <translation>La division des fichiers PST suivants a échoué, chacun pour la raison indiquée à côté.</translation>
    </message>
    <message id="IDS_21151">
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
    <message id="IDS_21152">
        <source>Root Item</source>
        <translation>Élément racine</translation>
    </message>
    <message id="IDS_21153">
        <source>No PST file that is not listed yet was found in %1 or its subfolders.</source>
        <translation>Aucun fichier PST absent de la liste n'a été trouvé dans %1 ni dans ses sous-dossiers.</translation>
    </message>
    <message id="IDS_21154">
        <source>No web address is set for &quot;%1&quot; in the settings of this installation.</source>
        <translation>Aucune adresse web n'est définie pour « %1 » dans les paramètres de cette installation.</translation>
    </message>
    <message id="IDS_21155">
        <source>The address set for &quot;%1&quot; is not a web address, so it is not opened:
%2</source>
        <translation>L'adresse définie pour « %1 » n'est pas une adresse web ; elle n'est donc pas ouverte :
%2</translation>
    </message>
    <message id="IDS_21156">
        <source>The folder for temporary files could not be made under %1:
%2</source>
        <translation>Impossible de créer le dossier des fichiers temporaires dans %1 :
%2</translation>
    </message>
    <message id="IDS_21157">
        <source>These records of the batch file name no file that can be split: they are not listed and are left out of the job, each for the reason given beside it.</source>
        <translation>Ces enregistrements du fichier batch ne désignent aucun fichier qui puisse être découpé : ils ne sont pas listés et sont exclus de la tâche, chacun pour la raison indiquée à côté.</translation>
    </message>
    <message id="IDS_21158">
        <source>The file does not exist.</source>
        <translation>Le fichier n'existe pas.</translation>
    </message>
    <message id="IDS_21159">
        <source>No item of the file lies within the dates chosen. The output %1 holds no item.</source>
        <translation>Aucun élément du fichier ne se situe entre les dates choisies. La sortie %1 ne contient aucun élément.</translation>
    </message>
    <message id="IDS_21160">
        <source>Only the first record of the batch file was read. Record %1 is not valid; it and the records after it were left out.</source>
        <translation>Seul le premier enregistrement du fichier batch a été lu. L'enregistrement %1 n'est pas valide ; il a été ignoré avec tous ceux qui le suivent.</translation>
    </message>
    <message id="IDS_21161">
        <source>Splitting of the following PST files failed, or found no item within the dates chosen, each for the reason given beside it.</source>
        <translation>La division des fichiers PST suivants a échoué ou n'a trouvé aucun élément entre les dates choisies, chacun pour la raison indiquée à côté.</translation>
    </message>
    <message id="IDS_21200">
        <source>Error reading file.</source>
        <translation>Erreur de lecture du fichier.</translation>
    </message>
    <message id="IDS_21201">
        <source>The scan index could not be created in %1.</source>
        <translation>Impossible de créer l'index d'analyse dans %1.</translation>
    </message>
    <message id="IDS_21202">
        <source>The scan index could not be written: %1</source>
        <translation>Impossible d'écrire l'index d'analyse : %1</translation>
    </message>
    <message id="IDS_21203">
        <source>The scan index could not be closed: %1</source>
        <translation>Impossible de fermer l'index d'analyse : %1</translation>
    </message>
    <message id="IDS_21204">
        <source>The scan index could not be opened: %1</source>
        <translation>Impossible d'ouvrir l'index d'analyse : %1</translation>
    </message>
    <message id="IDS_21205">
        <source>The scan index could not be read: %1</source>
        <translation>Impossible de lire l'index d'analyse : %1</translation>
    </message>
    <message id="IDS_21206">
        <source>There is no scan index of %1.</source>
        <translation>Il n'existe aucun index d'analyse de %1.</translation>
    </message>
    <message id="IDS_21207">
        <source>The split did not complete: %1.</source>
        <translation>Le découpage n'est pas allé à son terme : %1.</translation>
    </message>
    <message id="IDS_21208">
        <source>Split incomplete</source>
        <translation>Découpage incomplet</translation>
    </message>
    <message id="IDS_21209">
        <source>Unreadable Items</source>
        <translation>Éléments illisibles</translation>
    </message>
    <message id="IDS_21210">
        <source>Items Without Destination Folder</source>
        <translation>Éléments sans dossier de destination</translation>
    </message>
    <message id="IDS_21211">
        <source>Cannot create the job folder %1</source>
        <translation>Impossible de créer le dossier de la tâche %1</translation>
    </message>
    <message id="IDS_21212">
        <source>Item not written: %1</source>
        <translation>Élément non écrit : %1</translation>
    </message>
    <message id="IDS_21213">
        <source>Item written incompletely: %1</source>
        <translation>Élément écrit partiellement : %1</translation>
    </message>
    <message id="IDS_21214">
        <source>no folder for temporary files could be made</source>
        <translation>aucun dossier pour les fichiers temporaires n'a pu être créé</translation>
    </message>
    <message id="IDS_21215">
        <source>the output store library could not be loaded</source>
        <translation>la bibliothèque de stockage de sortie n'a pas pu être chargée</translation>
    </message>
    <message id="IDS_21216">
        <source>the source file could not be opened</source>
        <translation>le fichier source n'a pas pu être ouvert</translation>
    </message>
    <message id="IDS_21217">
        <source>the scan index could not be opened: %1</source>
        <translation>l'index d'analyse n'a pas pu être ouvert : %1</translation>
    </message>
    <message id="IDS_21218">
        <source>the scan index could not be read: %1</source>
        <translation>l'index d'analyse n'a pas pu être lu : %1</translation>
    </message>
    <message id="IDS_21219">
        <source>the output file could not be created beside %1</source>
        <translation>le fichier de sortie n'a pas pu être créé à côté de %1</translation>
    </message>
    <message id="IDS_21220">
        <source>the size of %1 could not be read</source>
        <translation>la taille de %1 n'a pas pu être lue</translation>
    </message>
    <message id="IDS_21221">
        <source>the next output file could not be created after %1</source>
        <translation>le fichier de sortie suivant n'a pas pu être créé après %1</translation>
    </message>
    <message id="IDS_21280">
        <source>the output file %1 could not be finished and was removed: %2</source>
        <translation>le fichier de sortie %1 n'a pas pu être terminé et a été supprimé : %2</translation>
    </message>
    <message id="IDS_21281">
        <source>the store refused to save an item in %1</source>
        <translation>le magasin a refusé d'enregistrer un élément dans %1</translation>
    </message>
    <message id="IDS_21282">
        <source>Items Not Saved</source>
        <translation>Éléments non enregistrés</translation>
    </message>
    <message id="IDS_21283">
        <source>the file is shorter than its header says: %1 of %2 bytes; items may be missing</source>
        <translation>le fichier est plus court que ne l'indique son en-tête : %1 sur %2 octets ; des éléments peuvent manquer</translation>
    </message>
    <message id="IDS_21287">
        <source>the file is shorter than its header says: %1 of %2 bytes; %3 items its folders name are missing, and more may be</source>
        <translation>le fichier est plus court que ne l'indique son en-tête : %1 sur %2 octets ; %3 éléments nommés par ses dossiers manquent, et d'autres peuvent manquer</translation>
    </message>
    <message id="IDS_21380">
        <source>%1 items were not written: the split ended before it reached them</source>
        <translation>%1 éléments n'ont pas été écrits : le découpage s'est arrêté avant de les atteindre</translation>
    </message>
    <message id="IDS_21381">
        <source>%2 items missing from the file by the folder's own count of its items, in folder %1</source>
        <translation>%2 éléments manquent dans le fichier selon le nombre d'éléments que le dossier indique lui-même, dans le dossier %1</translation>
    </message>
    <message id="IDS_21391">
        <source>Recovered Items Incomplete or Read Despite a Failed Checksum</source>
        <translation>Éléments récupérés incomplets ou lus malgré une somme de contrôle erronée</translation>
    </message>
    <message id="IDS_21392">
        <source>Recovered deleted item incomplete or read despite a failed checksum, in folder %1: %2</source>
        <translation>Élément supprimé récupéré incomplet ou lu malgré une somme de contrôle erronée, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21286">
        <source>Error opening file %1: %2.</source>
        <translation>Impossible d'ouvrir le fichier %1 : %2.</translation>
    </message>
    <message id="IDS_21298">
        <source>%1 is not a regular file (a pipe, a device or a folder): only a PST file can be split.</source>
        <translation>%1 n'est pas un fichier ordinaire (un tube, un périphérique ou un dossier) : seul un fichier PST peut être découpé.</translation>
    </message>
    <message id="IDS_21299">
        <source>Named-property map read despite a failed checksum</source>
        <translation>Table des propriétés nommées lue malgré une somme de contrôle erronée</translation>
    </message>
    <message id="IDS_21250">
        <source>Folder whose own data could not be read, kept where the file lists it: %1</source>
        <translation>Dossier dont les données propres n'ont pas pu être lues, conservé là où le fichier le place : %1</translation>
    </message>
    <message id="IDS_21251">
        <source>Folders whose own data could not be read</source>
        <translation>Dossiers dont les données propres n'ont pas pu être lues</translation>
    </message>
    <message id="IDS_21252">
        <source>Node index page read despite a failed checksum, listing %1 entries</source>
        <translation>Page d'index des nœuds lue malgré une somme de contrôle erronée, avec %1 entrées</translation>
    </message>
    <message id="IDS_21253">
        <source>Item placed by a node index page that failed its checksum, in folder %1</source>
        <translation>Élément placé par une page d'index des nœuds à la somme de contrôle erronée, dans le dossier %1</translation>
    </message>
    <message id="IDS_21254">
        <source>Folder placed by a node index page that failed its checksum: %1</source>
        <translation>Dossier placé par une page d'index des nœuds à la somme de contrôle erronée : %1</translation>
    </message>
    <message id="IDS_21255">
        <source>Items whose folder is not known, written under Lost&amp;Found</source>
        <translation>Éléments dont le dossier n'est pas connu, écrits sous Lost&amp;Found</translation>
    </message>
    <message id="IDS_32847">
        <source>Office 2016 Color&amp;ful Theme</source>
        <translation>Thème Office 2016 &amp;Couleur</translation>
    </message>
    <message id="IDS_32849">
        <source>Office 2016 W&amp;hite Theme</source>
        <translation>Thème Office 2016 &amp;Blanc</translation>
    </message>
    <message id="IDS_32856">
        <source>Changes application options
Options</source>
        <translation>Modifie les options de l'application
Options</translation>
    </message>
    <message id="IDS_32864">
        <source>Add PST files to the list
Add PST</source>
        <translation>Ajoute des fichiers PST à la liste
Ajouter PST</translation>
    </message>
    <message id="IDS_32865">
        <source>Clear all selections and start again
Home</source>
        <translation>Efface toutes les sélections pour recommencer
Accueil</translation>
    </message>
    <message id="IDS_32866">
        <source>
Split PST File</source>
        <translation>
Découper le fichier PST</translation>
    </message>
    <message id="IDS_32867">
        <source>Load a saved batch file
Select Batch File</source>
        <translation>Charge un fichier batch enregistré
Choisir un fichier batch</translation>
    </message>
    <message id="IDS_32869">
        <source>Look for a newer version
Update Wizard</source>
        <translation>Recherche une version plus récente
Assistant de mise à jour</translation>
    </message>
    <message id="IDS_32871">
        <source>
Submit Enquiry</source>
        <translation>
Envoyer une demande</translation>
    </message>
    <message id="IDS_32872">
        <source>Open the knowledge base
Knowledgebase</source>
        <translation>Ouvre la base de connaissances
Base de connaissances</translation>
    </message>
    <message id="IDS_32873">
        <source>Open the help pages
Help Topics</source>
        <translation>Ouvre les pages d'aide
Rubriques d'aide</translation>
    </message>
    <message id="IDS_32874">
        <source>Show the program's version and licence
About</source>
        <translation>Affiche la version et la licence du programme
À propos</translation>
    </message>
    <message id="IDS_32875">
        <source>Search a folder for PST files
Find PST</source>
        <translation>Recherche des fichiers PST dans un dossier
Rechercher PST</translation>
    </message>
    <message id="IDS_32876">
        <source>Clear the file lists
Clear</source>
        <translation>Vide les listes de fichiers
Effacer</translation>
    </message>
    <message id="IDS_32877">
        <source>
Stop</source>
        <translation>
Arrêter</translation>
    </message>
    <message id="IDS_32878">
        <source>Show the report of the last split
Log Report</source>
        <translation>Affiche le rapport du dernier découpage
Rapport</translation>
    </message>
    <message id="IDS_32880">
        <source>Contact support
Support</source>
        <translation>Contacter l'assistance
Assistance</translation>
    </message>
    <message id="IDS_32881">
        <source>Save the files and criteria as a batch file
Create Batch File</source>
        <translation>Enregistre les fichiers et leurs critères dans un fichier batch
Créer un fichier batch</translation>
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
        <translation>Rechercher les mises à jour au démarrage</translation>
    </message>
    <message id="IDS_21105">
        <source>Downloading files...</source>
        <translation>Téléchargement des fichiers...</translation>
    </message>
    <message id="IDS_21113">
        <source>The downloaded file did not match the published checksum and was deleted. Nothing was installed.</source>
        <translation>Le fichier téléchargé ne correspondait pas à la somme de contrôle publiée et a été supprimé. Rien n'a été installé.</translation>
    </message>
    <message id="IDS_21112">
        <source>The update could not be downloaded. Nothing was installed. Please try later.</source>
        <translation>La mise à jour n'a pas pu être téléchargée. Rien n'a été installé. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="IDS_21111">
        <source>Download failed</source>
        <translation>Échec du téléchargement</translation>
    </message>
    <message id="IDS_21109">
        <source>%1 sec (%2 of %3 copied)</source>
        <translation>%1 s (%2 sur %3 copiés)</translation>
    </message>
    <message id="IDS_21110">
        <source>%1 KB in %2 sec</source>
        <translation>%1 Ko en %2 s</translation>
    </message>
    <message id="IDS_21114">
        <source>Click Finish to close the wizard.</source>
        <translation>Cliquez sur Terminer pour fermer l'assistant.</translation>
    </message>
    <message id="IDS_21115">
        <source>This copy of Pelmora (version %1) names no update address, so updates cannot be looked for here. A copy built from source is updated by building a newer source.</source>
        <translation>Cette copie de Pelmora (version %1) n'indique aucune adresse de mise à jour : les mises à jour ne peuvent pas être recherchées ici. Une copie compilée à partir des sources se met à jour en compilant des sources plus récentes.</translation>
    </message>
    <message id="IDS_21108">
        <source>Downloading under progress...</source>
        <translation>Téléchargement en cours...</translation>
    </message>
    <message id="IDS_21101">
        <source>The list of updates could not be read from the server. Please try later.</source>
        <translation>Impossible de lire la liste des mises à jour sur le serveur. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="IDS_21106">
        <source>Please wait process will take few seconds or minutes</source>
        <translation>Veuillez patienter : l'opération peut prendre de quelques secondes à quelques minutes.</translation>
    </message>
    <message id="IDS_21030">
        <source>The folder does not exist.</source>
        <translation>Le dossier n'existe pas.</translation>
    </message>
    <message id="IDS_21031">
        <source>No free file name.</source>
        <translation>Aucun nom de fichier disponible.</translation>
    </message>
    <message id="IDS_21032">
        <source>The output store library could not be loaded:
%1</source>
        <translation>La bibliothèque de stockage de sortie n'a pas pu être chargée :
%1</translation>
    </message>
    <message id="IDS_21033">
        <source>The output store library %1 gave no session.</source>
        <translation>La bibliothèque de stockage de sortie %1 n'a fourni aucune session.</translation>
    </message>
    <message id="IDS_21040">
        <source>No web browser could be opened. The address is:
%1</source>
        <translation>Aucun navigateur web n'a pu être ouvert. L'adresse est :
%1</translation>
    </message>
    <message id="IDS_21041">
        <source>Searching for PST files in %1...</source>
        <translation>Recherche de fichiers PST dans %1...</translation>
    </message>
    <message id="IDS_21060">
        <source>&quot;%1&quot; is not a date. Type a date as the field shows it, for example %2.</source>
        <translation>« %1 » n'est pas une date. Saisissez une date comme le champ l'affiche, par exemple %2.</translation>
    </message>
    <message id="IDS_21061">
        <source>Select a date up to %1.</source>
        <translation>Choisissez une date jusqu'au %1.</translation>
    </message>
    <message id="IDS_21100">
        <source>Quorvel Update Wizard is searching for latest updates available online.</source>
        <translation>L'assistant de mise à jour Quorvel recherche les dernières mises à jour disponibles en ligne.</translation>
    </message>
    <message id="IDS_21102">
        <source>The installed version or the update address is not known, so updates cannot be looked for. Please reinstall the application.</source>
        <translation>La version installée ou l'adresse des mises à jour est inconnue : impossible de rechercher des mises à jour. Veuillez réinstaller l'application.</translation>
    </message>
    <message id="IDS_21107">
        <source>Time elapsed:</source>
        <translation>Temps écoulé :</translation>
    </message>
    <message id="IDS_21103">
        <source>What's New?</source>
        <translation>Nouveautés</translation>
    </message>
    <message id="IDS_21284">
        <source>Items Written Incompletely</source>
        <translation>Éléments écrits partiellement</translation>
    </message>
    <message id="IDS_21285">
        <source>Item written incompletely, in folder %1: %2</source>
        <translation>Élément écrit partiellement, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21290">
        <source>Missing Items</source>
        <translation>Éléments manquants</translation>
    </message>
    <message id="IDS_21291">
        <source>%1 items could not be read or are missing from the file</source>
        <translation>%1 éléments n'ont pas pu être lus ou manquent dans le fichier</translation>
    </message>
    <message id="IDS_21292">
        <source>the file's index leads into a part of the file that holds no data; items may be missing</source>
        <translation>l'index du fichier mène à une partie du fichier qui ne contient aucune donnée ; des éléments peuvent manquer</translation>
    </message>
    <message id="IDS_21293">
        <source>Item could not be read, in folder %1: %2</source>
        <translation>Élément illisible, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21294">
        <source>Item missing from the file, in folder %1: %2</source>
        <translation>Élément manquant dans le fichier, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21295">
        <source>Blocks read despite a failed checksum</source>
        <translation>Blocs lus malgré une somme de contrôle erronée</translation>
    </message>
    <message id="IDS_21296">
        <source>Item read despite a failed checksum, in folder %1: %2</source>
        <translation>Élément lu malgré une somme de contrôle erronée, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21297">
        <source>Folder read despite a failed checksum: %1</source>
        <translation>Dossier lu malgré une somme de contrôle erronée : %1</translation>
    </message>
    <message id="IDS_21300">
        <source>Customize Quick Access Toolbar...</source>
        <translation>Personnaliser la barre d'outils Accès rapide...</translation>
    </message>
    <message id="IDS_21301">
        <source>Customize the Ribbon...</source>
        <translation>Personnaliser le ruban...</translation>
    </message>
    <message id="IDS_21302">
        <source>Customize Ribbon</source>
        <translation>Personnaliser le ruban</translation>
    </message>
    <message id="IDS_21303">
        <source>Quick Access Toolbar</source>
        <translation>Barre d'outils Accès rapide</translation>
    </message>
    <message id="IDS_21304">
        <source>Choose commands from:</source>
        <translation>Choisir les commandes dans :</translation>
    </message>
    <message id="IDS_21305">
        <source>Popular Commands</source>
        <translation>Commandes courantes</translation>
    </message>
    <message id="IDS_21306">
        <source>Commands not in the Ribbon</source>
        <translation>Commandes non présentes sur le ruban</translation>
    </message>
    <message id="IDS_21307">
        <source>All Commands</source>
        <translation>Toutes les commandes</translation>
    </message>
    <message id="IDS_21308">
        <source>Add &gt;&gt;</source>
        <translation>Ajouter &gt;&gt;</translation>
    </message>
    <message id="IDS_21309">
        <source>&lt;&lt; Remove</source>
        <translation>&lt;&lt; Supprimer</translation>
    </message>
    <message id="IDS_21310">
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message id="IDS_21311">
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message id="IDS_21312">
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message id="IDS_21313">
        <source>Customize the Ribbon:</source>
        <translation>Personnaliser le ruban :</translation>
    </message>
    <message id="IDS_21314">
        <source>Customize Quick Access Toolbar:</source>
        <translation>Personnaliser la barre d'outils Accès rapide :</translation>
    </message>
    <message id="IDS_21315">
        <source>Add to Quick Access Toolbar</source>
        <translation>Ajouter à la barre d'outils Accès rapide</translation>
    </message>
    <message id="IDS_21316">
        <source>Remove from Quick Access Toolbar</source>
        <translation>Supprimer de la barre d'outils Accès rapide</translation>
    </message>
    <message id="IDS_21320">
        <source>Recovered Deleted Items</source>
        <translation>Éléments supprimés récupérés</translation>
    </message>
    <message id="IDS_21321">
        <source>The split was stopped before its first item was written: no output file was kept.</source>
        <translation>Le découpage a été arrêté avant l'écriture de son premier élément : aucun fichier de sortie n'a été conservé.</translation>
    </message>
    <message id="IDS_21341">
        <source>Items Written From An Older Copy</source>
        <translation>Éléments écrits à partir d'une copie antérieure</translation>
    </message>
    <message id="IDS_21342">
        <source>Item written from an older copy, in folder %1: %2</source>
        <translation>Élément écrit à partir d'une copie antérieure, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21355">
        <source>Folders The File Lists That Were Not Written</source>
        <translation>Dossiers que le fichier répertorie et qui n'ont pas été écrits</translation>
    </message>
    <message id="IDS_21356">
        <source>Folder the file lists not written: %1, in folder %2</source>
        <translation>Dossier répertorié par le fichier non écrit : %1, dans le dossier %2</translation>
    </message>
    <message id="IDS_21357">
        <source>Items The File Lists That Were Not Written</source>
        <translation>Éléments que le fichier répertorie et qui n'ont pas été écrits</translation>
    </message>
    <message id="IDS_21358">
        <source>Item the file lists not written, in folder %1: %2</source>
        <translation>Élément répertorié par le fichier non écrit, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21359">
        <source>Items Not Written As The File Lists Them</source>
        <translation>Éléments non écrits comme le fichier les répertorie</translation>
    </message>
    <message id="IDS_21360">
        <source>Item written in folder %1 where the file lists it in folder %2: %3</source>
        <translation>Élément écrit dans le dossier %1 alors que le fichier le répertorie dans le dossier %2 : %3</translation>
    </message>
    <message id="IDS_21361">
        <source>Item written %1 times, in folder %2: %3</source>
        <translation>Élément écrit %1 fois, dans le dossier %2 : %3</translation>
    </message>
    <message id="IDS_21362">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by the node index: %3</source>
        <translation>Élément répertorié dans le dossier %1 par la table du contenu et dans le dossier %2 par l'index des nœuds : %3</translation>
    </message>
    <message id="IDS_21363">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by that folder's contents table: %3</source>
        <translation>Élément répertorié dans le dossier %1 par la table du contenu de son dossier et dans le dossier %2 par la table du contenu de ce dossier : %3</translation>
    </message>
    <message id="IDS_21364">
        <source>Item the node index lists twice with different data, in folder %1: %2</source>
        <translation>Élément que l'index des nœuds répertorie deux fois avec des données différentes, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21366">
        <source>Item written with other data than its folder's contents table lists, in folder %1: %2</source>
        <translation>Élément écrit avec d'autres données que celles que répertorie la table du contenu de son dossier, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21367">
        <source>Item not written: the split's criteria were tested on values that could not be read whole, in folder %1: %2</source>
        <translation>Élément non écrit : les critères du découpage ont été testés sur des valeurs qui n'ont pas pu être lues entièrement, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21460">
        <source>mail</source>
        <translation>e-mail</translation>
    </message>
    <message id="IDS_21461">
        <source>appointment</source>
        <translation>rendez-vous</translation>
    </message>
    <message id="IDS_21462">
        <source>contact</source>
        <translation>contact</translation>
    </message>
    <message id="IDS_21463">
        <source>distribution list</source>
        <translation>liste de distribution</translation>
    </message>
    <message id="IDS_21464">
        <source>journal entry</source>
        <translation>entrée de journal</translation>
    </message>
    <message id="IDS_21465">
        <source>note</source>
        <translation>note</translation>
    </message>
    <message id="IDS_21466">
        <source>task</source>
        <translation>tâche</translation>
    </message>
    <message id="IDS_21467">
        <source>%1 "%2" (node %3)</source>
        <translation>%1 « %2 » (nœud %3)</translation>
    </message>
    <message id="IDS_21468">
        <source>%1 could not be read</source>
        <translation>impossible de lire %1</translation>
    </message>
    <message id="IDS_21469">
        <source>its list of subnodes</source>
        <translation>sa liste de sous-nœuds</translation>
    </message>
    <message id="IDS_21470">
        <source>some of its values</source>
        <translation>certaines de ses valeurs</translation>
    </message>
    <message id="IDS_21471">
        <source>%1 of its values</source>
        <translation>%1 de ses valeurs</translation>
    </message>
    <message id="IDS_21472">
        <source>the names of %1 of its values</source>
        <translation>les noms de %1 de ses valeurs</translation>
    </message>
    <message id="IDS_21473">
        <source>its plain text body</source>
        <translation>son corps en texte brut</translation>
    </message>
    <message id="IDS_21474">
        <source>its RTF body</source>
        <translation>son corps RTF</translation>
    </message>
    <message id="IDS_21475">
        <source>its HTML body</source>
        <translation>son corps HTML</translation>
    </message>
    <message id="IDS_21476">
        <source>its property %1</source>
        <translation>sa propriété %1</translation>
    </message>
    <message id="IDS_21477">
        <source>its attachment table</source>
        <translation>sa table des pièces jointes</translation>
    </message>
    <message id="IDS_21478">
        <source>its recipient table</source>
        <translation>sa table des destinataires</translation>
    </message>
    <message id="IDS_21479">
        <source>the row of its attachment table of %1</source>
        <translation>la ligne de %1 dans sa table des pièces jointes</translation>
    </message>
    <message id="IDS_21480">
        <source>attachment %1</source>
        <translation>la pièce jointe %1</translation>
    </message>
    <message id="IDS_21481">
        <source>the list of subnodes of %1</source>
        <translation>la liste de sous-nœuds de %1</translation>
    </message>
    <message id="IDS_21482">
        <source>some of the values of %1</source>
        <translation>certaines valeurs de %1</translation>
    </message>
    <message id="IDS_21483">
        <source>%1 of the values of %2</source>
        <translation>%1 valeurs de %2</translation>
    </message>
    <message id="IDS_21484">
        <source>the names of %1 of the values of %2</source>
        <translation>les noms de %1 valeurs de %2</translation>
    </message>
    <message id="IDS_21485">
        <source>the data of %1</source>
        <translation>les données de %1</translation>
    </message>
    <message id="IDS_21486">
        <source>property %1 of %2</source>
        <translation>la propriété %1 de %2</translation>
    </message>
    <message id="IDS_21487">
        <source>the object of %1</source>
        <translation>l'objet de %1</translation>
    </message>
    <message id="IDS_21488">
        <source>the message embedded in %1</source>
        <translation>le message incorporé dans %1</translation>
    </message>
    <message id="IDS_21489">
        <source>No such file or directory</source>
        <translation>Aucun fichier ou dossier de ce nom</translation>
    </message>
    <message id="IDS_21490">
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message id="IDS_21491">
        <source>No space left on device</source>
        <translation>Plus d'espace disponible sur le périphérique</translation>
    </message>
    <message id="IDS_21492">
        <source>Read-only file system</source>
        <translation>Système de fichiers en lecture seule</translation>
    </message>
    <message id="IDS_21493">
        <source>Is a directory</source>
        <translation>Est un dossier</translation>
    </message>
    <message id="IDS_21494">
        <source>Not a directory</source>
        <translation>N'est pas un dossier</translation>
    </message>
    <message id="IDS_21495">
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message id="IDS_21496">
        <source>Input/output error</source>
        <translation>Erreur d'entrée/sortie</translation>
    </message>
    <message id="IDS_21497">
        <source>File exists</source>
        <translation>Le fichier existe déjà</translation>
    </message>
    <message id="IDS_21498">
        <source>File name too long</source>
        <translation>Nom de fichier trop long</translation>
    </message>
    <message id="IDS_21499">
        <source>System error %1</source>
        <translation>Erreur système %1</translation>
    </message>
    <message id="IDS_21440">
        <source>Item not written: its data is another item's than its folder's contents table lists, so the split's criteria could not be tested on it, in folder %1: %2</source>
        <translation>Élément non écrit : ses données sont celles d'un autre élément que celui que la table des contenus de son dossier indique, les critères du découpage n'ont donc pas pu y être testés, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21441">
        <source>Item not written: its dates disagree with its folder's contents table, so the split's criteria could not be tested on them, in folder %1: %2</source>
        <translation>Élément non écrit : ses dates ne concordent pas avec la table des contenus de son dossier, les critères du découpage n'ont donc pas pu y être testés, dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21430">
        <source>Folder whose parent folders in the node index lead back to itself, written as folder %1</source>
        <translation>Dossier dont les dossiers parents dans l'index des nœuds ramènent à lui-même, écrit comme dossier %1</translation>
    </message>
    <message id="IDS_21420">
        <source>its property %1</source>
        <translation>sa propriété %1</translation>
    </message>
    <message id="IDS_21421">
        <source>property %1 of %2</source>
        <translation>la propriété %1 de %2</translation>
    </message>
    <message id="IDS_21422">
        <source>its heap id names no allocation</source>
        <translation>son identifiant de tas ne désigne aucune allocation</translation>
    </message>
    <message id="IDS_21423">
        <source>its type is none the format defines</source>
        <translation>son type n'est aucun de ceux que le format définit</translation>
    </message>
    <message id="IDS_21424">
        <source>its bytes are no value of its type</source>
        <translation>ses octets ne sont pas une valeur de son type</translation>
    </message>
    <message id="IDS_21425">
        <source>another record gives the same property</source>
        <translation>un autre enregistrement donne la même propriété</translation>
    </message>
    <message id="IDS_21426">
        <source>its record stands out of the key order</source>
        <translation>son enregistrement est hors de l'ordre des clés</translation>
    </message>
    <message id="IDS_21427">
        <source>the property set of its named value %1</source>
        <translation>le jeu de propriétés de sa valeur nommée %1</translation>
    </message>
    <message id="IDS_21428">
        <source>the property set of named value %1 of %2</source>
        <translation>le jeu de propriétés de la valeur nommée %1 de %2</translation>
    </message>
    <message id="IDS_21429">
        <source>its RTF body in full (its stream does not match the sizes its header gives)</source>
        <translation>son corps RTF en entier (son flux ne correspond pas aux tailles que donne son en-tête)</translation>
    </message>
    <message id="IDS_21500">
        <source>No output file was kept.</source>
        <translation>Aucun fichier de sortie n'a été conservé.</translation>
    </message>
    <message id="IDS_21501">
        <source>Select the folder to save the log report in:</source>
        <translation>Sélectionnez le dossier où enregistrer le rapport du journal :</translation>
    </message>
    <message id="IDS_21502">
        <source>The split did not start: a job of several files is saved as a batch file before it starts.</source>
        <translation>Le découpage n'a pas démarré : une tâche de plusieurs fichiers est enregistrée comme fichier batch avant de démarrer.</translation>
    </message>
    <message id="IDS_21503">
        <source>property %1 of %2 (its row in the attachment table gives it otherwise)</source>
        <translation>propriété %1 de %2 (sa ligne dans la table des pièces jointes la donne autrement)</translation>
    </message>
    <message id="IDS_21504">
        <source>another record names the same heap allocation</source>
        <translation>un autre enregistrement nomme la même allocation du tas</translation>
    </message>
    <message id="IDS_21520">
        <source>the store refused its folder's items</source>
        <translation>le magasin a refusé les éléments de son dossier</translation>
    </message>
    <message id="IDS_21521">
        <source>the store refused to create it</source>
        <translation>le magasin a refusé de le créer</translation>
    </message>
    <message id="IDS_21522">
        <source>the store refused its class or flags</source>
        <translation>le magasin a refusé sa classe ou ses indicateurs</translation>
    </message>
    <message id="IDS_21523">
        <source>the store refused to save it</source>
        <translation>le magasin a refusé de l'enregistrer</translation>
    </message>
    <message id="IDS_21524">
        <source>the store gave no entry id for it</source>
        <translation>le magasin n'a fourni aucun identifiant d'entrée pour l'élément</translation>
    </message>
    <message id="IDS_21525">
        <source>a message it embeds was written incompletely</source>
        <translation>un message qu'il incorpore a été écrit partiellement</translation>
    </message>
    <message id="IDS_21526">
        <source>attachment &quot;%1&quot; holds %2 bytes, more than one value of a PST file holds</source>
        <translation>la pièce jointe « %1 » contient %2 octets, plus qu'une valeur d'un fichier PST ne peut en contenir</translation>
    </message>
    <message id="IDS_21527">
        <source>the store refused property %1</source>
        <translation>le magasin a refusé la propriété %1</translation>
    </message>
    <message id="IDS_21528">
        <source>the store refused call %1</source>
        <translation>le magasin a refusé l'appel %1</translation>
    </message>
    <message id="IDS_21529">
        <source>the store gave no id for named property %1</source>
        <translation>le magasin n'a fourni aucun identifiant pour la propriété nommée %1</translation>
    </message>
    <message id="IDS_21530">
        <source>the store refused to remove property %1</source>
        <translation>le magasin a refusé de supprimer la propriété %1</translation>
    </message>
    <message id="IDS_21531">
        <source>the store refused the recipient list</source>
        <translation>le magasin a refusé la liste des destinataires</translation>
    </message>
    <message id="IDS_21532">
        <source>the store refused recipient &quot;%1&quot;</source>
        <translation>le magasin a refusé le destinataire « %1 »</translation>
    </message>
    <message id="IDS_21533">
        <source>the store refused list member &quot;%1&quot;</source>
        <translation>le magasin a refusé le membre de liste « %1 »</translation>
    </message>
    <message id="IDS_21534">
        <source>the store refused the attendees</source>
        <translation>le magasin a refusé les participants</translation>
    </message>
    <message id="IDS_21535">
        <source>the store refused the update of the recipients</source>
        <translation>le magasin a refusé la mise à jour des destinataires</translation>
    </message>
    <message id="IDS_21536">
        <source>the store refused the list's name</source>
        <translation>le magasin a refusé le nom de la liste</translation>
    </message>
    <message id="IDS_21537">
        <source>the store refused the RTF body</source>
        <translation>le magasin a refusé le corps RTF</translation>
    </message>
    <message id="IDS_21538">
        <source>the store refused the attachment list</source>
        <translation>le magasin a refusé la liste des pièces jointes</translation>
    </message>
    <message id="IDS_21539">
        <source>the store refused the contact picture</source>
        <translation>le magasin a refusé la photo du contact</translation>
    </message>
    <message id="IDS_21540">
        <source>the store refused attachment &quot;%1&quot;</source>
        <translation>le magasin a refusé la pièce jointe « %1 »</translation>
    </message>
    <message id="IDS_21541">
        <source>the store refused property %1 of attachment &quot;%2&quot;</source>
        <translation>le magasin a refusé la propriété %1 de la pièce jointe « %2 »</translation>
    </message>
    <message id="IDS_21542">
        <source>the store refused to hide attachment &quot;%1&quot;</source>
        <translation>le magasin a refusé de masquer la pièce jointe « %1 »</translation>
    </message>
    <message id="IDS_21543">
        <source>the store refused to save attachment &quot;%1&quot;</source>
        <translation>le magasin a refusé d'enregistrer la pièce jointe « %1 »</translation>
    </message>
    <message id="IDS_21544">
        <source>the store refused column %1 of the attachment table</source>
        <translation>le magasin a refusé la colonne %1 de la table des pièces jointes</translation>
    </message>
    <message id="IDS_21545">
        <source>the store refused to open the copy of an embedded message</source>
        <translation>le magasin a refusé d'ouvrir la copie d'un message incorporé</translation>
    </message>
    <message id="IDS_21546">
        <source>the store refused to attach embedded message &quot;%1&quot;</source>
        <translation>le magasin a refusé de joindre le message incorporé « %1 »</translation>
    </message>
    <message id="IDS_21547">
        <source>the store refused to delete the held copy of an embedded message</source>
        <translation>le magasin a refusé de supprimer la copie provisoire d'un message incorporé</translation>
    </message>
    <message id="IDS_21548">
        <source>the store refused the note's colour</source>
        <translation>le magasin a refusé la couleur de la note</translation>
    </message>
    <message id="IDS_21549">
        <source>the store refused the note's position or size</source>
        <translation>le magasin a refusé la position ou la taille de la note</translation>
    </message>
    <message id="IDS_21550">
        <source>%1: not a valid folder name</source>
        <translation>%1 : nom de dossier non valide</translation>
    </message>
    <message id="IDS_21551">
        <source>the sorted block rows could not be read back</source>
        <translation>les lignes de blocs triées n'ont pas pu être relues</translation>
    </message>
    <message id="IDS_21552">
        <source>the block copies of the scan could not be read back</source>
        <translation>les copies de blocs trouvées par l'analyse n'ont pas pu être relues</translation>
    </message>
    <message id="IDS_21553">
        <source>the index's blocks could not be read back from their scratch file</source>
        <translation>les blocs de l'index n'ont pas pu être relus depuis leur fichier temporaire</translation>
    </message>
    <message id="IDS_21554">
        <source>The folder %1 could not be created: %2</source>
        <translation>Le dossier %1 n'a pas pu être créé : %2</translation>
    </message>
    <message id="IDS_21555">
        <source>The folder %1 could not be opened: %2</source>
        <translation>Le dossier %1 n'a pas pu être ouvert : %2</translation>
    </message>
    <message id="IDS_21556">
        <source>The folder %1 could not be inspected: %2</source>
        <translation>Le dossier %1 n'a pas pu être examiné : %2</translation>
    </message>
    <message id="IDS_21557">
        <source>The folder %1 is not owned by this user: %2</source>
        <translation>Le dossier %1 n'appartient pas à cet utilisateur : %2</translation>
    </message>
    <message id="IDS_21558">
        <source>The folder %1 could not be made private: %2</source>
        <translation>Le dossier %1 n'a pas pu être rendu privé : %2</translation>
    </message>
    <message id="IDS_21559">
        <source>a write error</source>
        <translation>une erreur d'écriture</translation>
    </message>
    <message id="IDS_21560">
        <source>its RTF body as stored (its stream fails its own checksum)</source>
        <translation>son corps RTF tel qu'il est stocké (son flux échoue à sa propre somme de contrôle)</translation>
    </message>
    <message id="IDS_21561">
        <source>its subnode id names no subnode a value is kept in</source>
        <translation>son id de sous-nœud ne désigne aucun sous-nœud où une valeur est conservée</translation>
    </message>
    <message id="IDS_21562">
        <source>another record names the same subnode</source>
        <translation>un autre enregistrement désigne le même sous-nœud</translation>
    </message>
    <message id="IDS_21570">
        <source>the name of its named value %1 (the name map's two copies of it disagree)</source>
        <translation>le nom de sa valeur nommée %1 (les deux copies de la table des noms ne concordent pas)</translation>
    </message>
    <message id="IDS_21571">
        <source>the name of named value %1 of %2 (the name map's two copies of it disagree)</source>
        <translation>le nom de la valeur nommée %1 de %2 (les deux copies de la table des noms ne concordent pas)</translation>
    </message>
    <message id="IDS_21572">
        <source>Folder written as %1 where its parent's hierarchy table names it %2, in folder %3</source>
        <translation>Dossier écrit sous le nom %1 alors que la table de hiérarchie de son dossier parent le nomme %2, dans le dossier %3</translation>
    </message>
    <message id="IDS_21600">
        <source>the store library's reason %1</source>
        <translation>raison %1 de la bibliothèque de stockage</translation>
    </message>
    <message id="IDS_21601">
        <source>the file ends early</source>
        <translation>le fichier se termine prématurément</translation>
    </message>
    <message id="IDS_21602">
        <source>a range past the kept bytes</source>
        <translation>une plage au-delà des octets conservés</translation>
    </message>
    <message id="IDS_21603">
        <source>the system wrote nothing</source>
        <translation>le système n'a rien écrit</translation>
    </message>
    <message id="IDS_21604">
        <source>cannot create %1</source>
        <translation>impossible de créer %1</translation>
    </message>
    <message id="IDS_21605">
        <source>cannot write %1</source>
        <translation>impossible d'écrire %1</translation>
    </message>
    <message id="IDS_21606">
        <source>cannot read %1</source>
        <translation>impossible de lire %1</translation>
    </message>
    <message id="IDS_21607">
        <source>cannot size %1</source>
        <translation>impossible de fixer la taille de %1</translation>
    </message>
    <message id="IDS_21608">
        <source>cannot sync %1</source>
        <translation>impossible de synchroniser %1 sur le disque</translation>
    </message>
    <message id="IDS_21609">
        <source>the file is closed</source>
        <translation>le fichier est fermé</translation>
    </message>
    <message id="IDS_21610">
        <source>the file would pass the size limit of its layout</source>
        <translation>le fichier dépasserait la limite de taille de son format</translation>
    </message>
    <message id="IDS_21611">
        <source>a value larger than 4 GB cannot be stored</source>
        <translation>une valeur de plus de 4 Go ne peut pas être stockée</translation>
    </message>
    <message id="IDS_21612">
        <source>data too large for a two-level block tree</source>
        <translation>données trop volumineuses pour un arbre de blocs à deux niveaux</translation>
    </message>
    <message id="IDS_21613">
        <source>a leaf larger than a block</source>
        <translation>une feuille plus grande qu'un bloc</translation>
    </message>
    <message id="IDS_21614">
        <source>block data too large</source>
        <translation>données de bloc trop volumineuses</translation>
    </message>
    <message id="IDS_21615">
        <source>a placement larger than the write buffer</source>
        <translation>un placement plus grand que le tampon d'écriture</translation>
    </message>
    <message id="IDS_21616">
        <source>an unknown block</source>
        <translation>un bloc inconnu</translation>
    </message>
    <message id="IDS_21617">
        <source>a block past the block index</source>
        <translation>un bloc au-delà de l'index des blocs</translation>
    </message>
    <message id="IDS_21618">
        <source>a compressed block does not inflate</source>
        <translation>un bloc compressé ne se décompresse pas</translation>
    </message>
    <message id="IDS_21619">
        <source>a damaged block list</source>
        <translation>une liste de blocs endommagée</translation>
    </message>
    <message id="IDS_21620">
        <source>a short block list</source>
        <translation>une liste de blocs trop courte</translation>
    </message>
    <message id="IDS_21621">
        <source>a short internal block</source>
        <translation>un bloc interne trop court</translation>
    </message>
    <message id="IDS_21622">
        <source>a damaged subnode list</source>
        <translation>une liste de sous-nœuds endommagée</translation>
    </message>
    <message id="IDS_21623">
        <source>a short subnode list</source>
        <translation>une liste de sous-nœuds trop courte</translation>
    </message>
    <message id="IDS_21624">
        <source>a short subnode index</source>
        <translation>un index de sous-nœuds trop court</translation>
    </message>
    <message id="IDS_21625">
        <source>the kept block records could not be read back</source>
        <translation>les enregistrements de blocs conservés n'ont pas pu être relus</translation>
    </message>
    <message id="IDS_21626">
        <source>the kept block records could not be changed</source>
        <translation>les enregistrements de blocs conservés n'ont pas pu être modifiés</translation>
    </message>
    <message id="IDS_21627">
        <source>the kept message nodes could not be read back</source>
        <translation>les nœuds de messages conservés n'ont pas pu être relus</translation>
    </message>
    <message id="IDS_21628">
        <source>the kept message nodes could not be changed</source>
        <translation>les nœuds de messages conservés n'ont pas pu être modifiés</translation>
    </message>
    <message id="IDS_21629">
        <source>the kept table rows could not be read back</source>
        <translation>les lignes de table conservées n'ont pas pu être relues</translation>
    </message>
    <message id="IDS_21630">
        <source>a heap page could not be read back</source>
        <translation>une page du tas n'a pas pu être relue</translation>
    </message>
    <message id="IDS_21631">
        <source>the table's row index could not be read back</source>
        <translation>l'index des lignes de la table n'a pas pu être relu</translation>
    </message>
    <message id="IDS_21632">
        <source>a heap with a damaged first page</source>
        <translation>un tas dont la première page est endommagée</translation>
    </message>
    <message id="IDS_21633">
        <source>a damaged heap id</source>
        <translation>un identifiant de tas endommagé</translation>
    </message>
    <message id="IDS_21634">
        <source>a missing subnode</source>
        <translation>un sous-nœud manquant</translation>
    </message>
    <message id="IDS_21635">
        <source>a damaged value</source>
        <translation>une valeur endommagée</translation>
    </message>
    <message id="IDS_21636">
        <source>not a property context</source>
        <translation>pas un contexte de propriétés</translation>
    </message>
    <message id="IDS_21637">
        <source>a branch of a property context's B-tree cannot be read</source>
        <translation>une branche de l'arbre B d'un contexte de propriétés ne peut pas être lue</translation>
    </message>
    <message id="IDS_21638">
        <source>not a table context</source>
        <translation>pas un contexte de table</translation>
    </message>
    <message id="IDS_21639">
        <source>a table column lies outside the row or does not fit its type</source>
        <translation>une colonne de table se trouve hors de la ligne ou ne correspond pas à son type</translation>
    </message>
    <message id="IDS_21640">
        <source>a table with a damaged row index</source>
        <translation>une table dont l'index des lignes est endommagé</translation>
    </message>
    <message id="IDS_21641">
        <source>a table with empty rows</source>
        <translation>une table aux lignes vides</translation>
    </message>
    <message id="IDS_21642">
        <source>a table's row index points outside its rows</source>
        <translation>l'index des lignes d'une table pointe hors de ses lignes</translation>
    </message>
    <message id="IDS_21643">
        <source>a table row's id differs from its index entry</source>
        <translation>l'identifiant d'une ligne de table diffère de son entrée d'index</translation>
    </message>
    <message id="IDS_21644">
        <source>the value does not match the property's type</source>
        <translation>la valeur ne correspond pas au type de la propriété</translation>
    </message>
    <message id="IDS_21645">
        <source>the message belongs to no store</source>
        <translation>le message n'appartient à aucun magasin</translation>
    </message>
    <message id="IDS_21646">
        <source>the store is closed</source>
        <translation>le magasin est fermé</translation>
    </message>
    <message id="IDS_21647">
        <source>the store is already closed</source>
        <translation>le magasin est déjà fermé</translation>
    </message>
    <message id="IDS_21648">
        <source>an embedded message is saved with the message that holds it</source>
        <translation>un message incorporé est enregistré avec le message qui le contient</translation>
    </message>
    <message id="IDS_21649">
        <source>a folder needs a name</source>
        <translation>un dossier doit avoir un nom</translation>
    </message>
    <message id="IDS_21650">
        <source>a folder of that name already exists</source>
        <translation>un dossier portant ce nom existe déjà</translation>
    </message>
    <message id="IDS_21651">
        <source>the store's own folders cannot be deleted</source>
        <translation>les dossiers propres au magasin ne peuvent pas être supprimés</translation>
    </message>
    <message id="IDS_21652">
        <source>no such folder</source>
        <translation>ce dossier n'existe pas</translation>
    </message>
    <message id="IDS_21653">
        <source>no such parent folder</source>
        <translation>ce dossier parent n'existe pas</translation>
    </message>
    <message id="IDS_21654">
        <source>a named property needs a name</source>
        <translation>une propriété nommée doit avoir un nom</translation>
    </message>
    <message id="IDS_21655">
        <source>the store has no named-property ids left</source>
        <translation>le magasin n'a plus d'identifiants de propriétés nommées</translation>
    </message>
    <message id="IDS_21656">
        <source>the attachment's data could not be produced</source>
        <translation>les données de la pièce jointe n'ont pas pu être produites</translation>
    </message>
    <message id="IDS_21657">
        <source>the message's folder no longer exists</source>
        <translation>le dossier du message n'existe plus</translation>
    </message>
    <message id="IDS_21658">
        <source>the message was deleted</source>
        <translation>le message a été supprimé</translation>
    </message>
    <message id="IDS_21659">
        <source>no such message</source>
        <translation>ce message n'existe pas</translation>
    </message>
    <message id="IDS_21660">
        <source>the attachment table names a missing attachment</source>
        <translation>la table des pièces jointes nomme une pièce jointe manquante</translation>
    </message>
    <message id="IDS_21661">
        <source>an embedded message's node is missing</source>
        <translation>le nœud d'un message incorporé est manquant</translation>
    </message>
    <message id="IDS_21662">
        <source>File too large</source>
        <translation>Fichier trop volumineux</translation>
    </message>
    <message id="IDS_21681">
        <source>its recipients as its To, Cc and Bcc lists name them</source>
        <translation>ses destinataires tels que ses listes À, Cc et Cci les nomment</translation>
    </message>
    <message id="IDS_21682">
        <source>the data of %1 at the length its attachment size allows</source>
        <translation>les données de %1 à la longueur que permet sa taille de pièce jointe</translation>
    </message>
    <message id="IDS_21683">
        <source>Item written with a value other than its folder's contents table lists (property %3), in folder %1: %2</source>
        <translation>Élément écrit avec une autre valeur que celle que répertorie la table du contenu de son dossier (propriété %3), dans le dossier %1 : %2</translation>
    </message>
    <message id="IDS_21663">
        <source>its type is not the one its property has</source>
        <translation>son type n'est pas celui de sa propriété</translation>
    </message>
    <message id="IDS_21664">
        <source>the entry id beside it gives the address otherwise</source>
        <translation>l'identifiant d'entrée à côté donne une autre adresse</translation>
    </message>
    <message id="IDS_21690">
        <source>its search key does not give the address type and address beside it</source>
        <translation>sa clé de recherche ne donne pas le type d'adresse et l'adresse à côté</translation>
    </message>
    <message id="IDS_21691">
        <source>it is empty while the address beside it gives one</source>
        <translation>il est vide alors que l'adresse à côté en donne un</translation>
    </message>
    <message id="IDS_21692">
        <source>it is empty while the subject gives one</source>
        <translation>il est vide alors que l'objet en donne un</translation>
    </message>
    <message id="IDS_21735">
        <source>it is not the subject without its prefix</source>
        <translation>il n'est pas l'objet sans son préfixe</translation>
    </message>
    <message id="IDS_21736">
        <source>it is not the address beside it, whose type is SMTP</source>
        <translation>elle n'est pas l'adresse à côté, dont le type est SMTP</translation>
    </message>
    <message id="IDS_21737">
        <source>its property never takes this value</source>
        <translation>sa propriété ne prend jamais cette valeur</translation>
    </message>
    <message id="IDS_21710">
        <source>it is empty while another value of the item gives it</source>
        <translation>elle est vide alors qu’une autre valeur de l’élément la donne</translation>
    </message>
    <message id="IDS_21711">
        <source>it is not the code page of the character set its HTML body names</source>
        <translation>ce n’est pas la page de codes du jeu de caractères que nomme son corps HTML</translation>
    </message>
    <message id="IDS_21712">
        <source>another value of the item that repeats it gives it otherwise</source>
        <translation>une autre valeur de l’élément qui la répète la donne autrement</translation>
    </message>
    <message id="IDS_21713">
        <source>the item's message class never has it</source>
        <translation>la classe de message de l’élément ne l’a jamais</translation>
    </message>
    <message id="IDS_21714">
        <source>its allocation is empty, unlike the item's other empty values</source>
        <translation>son allocation est vide, contrairement aux autres valeurs vides de l'élément</translation>
    </message>
    <message id="IDS_21715">
        <source>it holds the value of another property of the item</source>
        <translation>il contient la valeur d'une autre propriété de l'élément</translation>
    </message>
    <message id="IDS_21716">
        <source>its language's code page is not the one its RTF body is written in</source>
        <translation>la page de codes de sa langue n'est pas celle dans laquelle son corps RTF est écrit</translation>
    </message>
    <message id="IDS_21721">
        <source>the two display names of its recipient differ</source>
        <translation>les deux noms d’affichage de son destinataire diffèrent</translation>
    </message>
    <message id="IDS_21722">
        <source>the file's index page at offset %1 gives counts its tree does not have (its entry size, most entries, count or level): what it lists was not read; items may be missing or misplaced</source>
        <translation>la page d'index du fichier à l'offset %1 donne des comptes que son arbre n'a pas (taille d'entrée, nombre maximal d'entrées, nombre ou niveau) : ce qu'elle liste n'a pas été lu ; des éléments peuvent manquer ou être mal placés</translation>
    </message>
    <message id="IDS_21723">
        <source>its id is no standard property's, and the property beside it, of its type, is missing</source>
        <translation>son identifiant n'est celui d'aucune propriété standard, et la propriété voisine, de son type, manque</translation>
    </message>
    <message id="IDS_21724">
        <source>its bytes are not the size its property always has</source>
        <translation>ses octets n'ont pas la taille que sa propriété a toujours</translation>
    </message>
    <message id="IDS_21730">
        <source>it is gone while another value of the item gives it</source>
        <translation>il manque alors qu'une autre valeur de l'élément le donne</translation>
    </message>
    <message id="IDS_21693">
        <source>the value kept in subnode %1, which none of its records names</source>
        <translation>la valeur conservée dans le sous-nœud %1, qu'aucun de ses enregistrements ne nomme</translation>
    </message>
    <message id="IDS_21694">
        <source>the value kept in subnode %1 of %2, which none of its records names</source>
        <translation>la valeur conservée dans le sous-nœud %1 de %2, qu'aucun de ses enregistrements ne nomme</translation>
    </message>
    <message id="IDS_21700">
        <source>Items whose blocks the block index disputes</source>
        <translation>Éléments dont l'index des blocs conteste les blocs</translation>
    </message>
    <message id="IDS_21701">
        <source>Block %1 is stored as %2 bytes where the block index gives %3: what names it was read as stored</source>
        <translation>Le bloc %1 est stocké sur %2 octets là où l'index des blocs en indique %3 : ce qui le nomme a été lu tel que stocké</translation>
    </message>
    <message id="IDS_21702">
        <source>Block %1 is named %2 times where the block index allows %3: which of the items naming it is damaged cannot be told</source>
        <translation>Le bloc %1 est nommé %2 fois là où l'index des blocs en permet %3 : on ne peut dire lequel des éléments qui le nomment est endommagé</translation>
    </message>
    <message id="IDS_21703">
        <source>Item naming it, in folder %1</source>
        <translation>Élément qui le nomme, dans le dossier %1</translation>
    </message>
    <message id="IDS_21704">
        <source>the file's index names page %3 at offset %1, where page %2 lies, an older or another page: what it lists was not read; items may be missing or misplaced</source>
        <translation>l'index du fichier désigne la page %3 à l'offset %1, où se trouve la page %2, une page plus ancienne ou une autre : ce qu'elle liste n'a pas été lu ; des éléments peuvent manquer ou être mal placés</translation>
    </message>
    <message id="IDS_21725">
        <source>the values of %1 in full (they add up to less than its attachment size)</source>
        <translation>les valeurs de %1 en entier (elles totalisent moins que sa taille de pièce jointe)</translation>
    </message>
    <message id="IDS_21740">
        <source>Folder whose own data could not be read, written from an older copy of it: %1</source>
        <translation>Dossier dont les données propres n'ont pas pu être lues, écrit à partir d'une copie plus ancienne : %1</translation>
    </message>
</context>
</TS>
