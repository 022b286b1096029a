<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>Pelmora</name>
    <message id="IDS_100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>No se pudo inicializar OLE. Compruebe que las bibliotecas OLE son de la versión correcta.</translation>
    </message>
    <message id="IDS_102">
        <source>Stop Process</source>
        <translation>Detener proceso</translation>
    </message>
    <message id="IDS_103">
        <source>Index</source>
        <translation>N.º</translation>
    </message>
    <message id="IDS_104">
        <source>File Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="IDS_105">
        <source>File Path</source>
        <translation>Ruta del archivo</translation>
    </message>
    <message id="IDS_106">
        <source>Start Date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message id="IDS_107">
        <source>Apply Upto File Index</source>
        <translation>Aplicar hasta el n.º</translation>
    </message>
    <message id="IDS_108">
        <source>End Date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message id="IDS_109">
        <source>Apply Upto File Index</source>
        <translation>Aplicar hasta el n.º</translation>
    </message>
    <message id="IDS_110">
        <source>Destination Path</source>
        <translation>Ruta de destino</translation>
    </message>
    <message id="IDS_111">
        <source>Apply Upto File Index</source>
        <translation>Aplicar hasta el n.º</translation>
    </message>
    <message id="IDS_112">
        <source>Click on size and/or destination path column and change value. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Haga clic en la columna del tamaño o de la ruta de destino para cambiar su valor. Para aplicar los mismos criterios a varios archivos, elija el número del último archivo en «Aplicar hasta el n.º».</translation>
    </message>
    <message id="IDS_113">
        <source>Batch Files (*.DAT)|*.DAT||</source>
        <translation>Archivos por lotes (*.DAT)|*.DAT||</translation>
    </message>
    <message id="IDS_114">
        <source>Batch File (*.DAT)|*.DAT|Input File (*.TXT)|*.TXT||</source>
        <translation>Archivo por lotes (*.DAT)|*.DAT|Archivo de entrada (*.TXT)|*.TXT||</translation>
    </message>
    <message id="IDS_115">
        <source>Select a valid destination path.</source>
        <translation>Seleccione una ruta de destino válida.</translation>
    </message>
    <message id="IDS_116">
        <source>Split Size (GB)</source>
        <translation>Tamaño de división (GB)</translation>
    </message>
    <message id="IDS_117">
        <source>Apply Upto File Index</source>
        <translation>Aplicar hasta el n.º</translation>
    </message>
    <message id="IDS_118">
        <source>Adding file : %1.</source>
        <translation>Añadiendo el archivo: %1.</translation>
    </message>
    <message id="IDS_119">
        <source>Do you want to exit?</source>
        <translation>¿Desea salir?</translation>
    </message>
    <message id="IDS_120">
        <source>Select Destination:</source>
        <translation>Seleccionar destino:</translation>
    </message>
    <message id="IDS_121">
        <source>Change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Haga clic en la celda de la tabla para cambiar la «Fecha de inicio», la «Fecha de fin» o la «Ruta de destino». Para aplicar los mismos criterios a varios archivos, elija el número del último archivo en «Aplicar hasta el n.º».</translation>
    </message>
    <message id="IDS_122">
        <source>Invalid batch file. Select a valid batch file.</source>
        <translation>Archivo por lotes no válido. Seleccione un archivo por lotes válido.</translation>
    </message>
    <message id="IDS_123">
        <source>Error opening batch file.</source>
        <translation>No se pudo abrir el archivo por lotes.</translation>
    </message>
    <message id="IDS_124">
        <source>Another instance of this application is already running.</source>
        <translation>Ya hay otra instancia de esta aplicación en ejecución.</translation>
    </message>
    <message id="IDS_126">
        <source>Select source PST.</source>
        <translation>Seleccione el archivo PST de origen.</translation>
    </message>
    <message id="IDS_127">
        <source>Select single PST file.</source>
        <translation>Seleccione un solo archivo PST.</translation>
    </message>
    <message id="IDS_128">
        <source>Select number of months between 1 to 204.</source>
        <translation>Seleccione un número de meses entre 1 y 204.</translation>
    </message>
    <message id="IDS_130">
        <source>Log Report Saved</source>
        <translation>Informe guardado</translation>
    </message>
    <message id="IDS_131">
        <source>MS Oulook is already open. Please close MS Outlook to run this application.</source>
        <translation>MS Outlook ya está abierto. Cierre MS Outlook para ejecutar esta aplicación.</translation>
    </message>
    <message id="IDS_132">
        <source>Error opening file.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message id="IDS_133">
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message id="IDS_134">
        <source>Wait while software analyses selected file...</source>
        <translation>Espere mientras se analiza el archivo seleccionado...</translation>
    </message>
    <message id="IDS_136">
        <source>Software needs to restart to update configuration.
Select the PST files again after the software restarts.</source>
        <translation>El programa debe reiniciarse para actualizar la configuración.
Vuelva a seleccionar los archivos PST después del reinicio.</translation>
    </message>
    <message id="IDS_137">
        <source>Batch File</source>
        <translation>Archivo por lotes</translation>
    </message>
    <message id="IDS_138">
        <source>Status :</source>
        <translation>Estado:</translation>
    </message>
    <message id="IDS_139">
        <source>Install MS Outlook to proceed further.</source>
        <translation>Instale MS Outlook para continuar.</translation>
    </message>
    <message id="IDS_140">
        <source>Scanning file %1...</source>
        <translation>Analizando el archivo %1...</translation>
    </message>
    <message id="IDS_141">
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message id="IDS_142">
        <source>Not a valid PST file.</source>
        <translation>No es un archivo PST válido.</translation>
    </message>
    <message id="IDS_144">
        <source>Source File</source>
        <translation>Archivo de origen</translation>
    </message>
    <message id="IDS_145">
        <source>Splitted File</source>
        <translation>Archivo dividido</translation>
    </message>
    <message id="IDS_146">
        <source>Splitting PST file %1...</source>
        <translation>Dividiendo el archivo PST %1...</translation>
    </message>
    <message id="IDS_147">
        <source>Getting folder list...</source>
        <translation>Obteniendo la lista de carpetas...</translation>
    </message>
    <message id="IDS_148">
        <source>Getting email id list...</source>
        <translation>Obteniendo la lista de direcciones de correo...</translation>
    </message>
    <message id="IDS_150">
        <source>Total Items</source>
        <translation>Total de elementos</translation>
    </message>
    <message id="IDS_151">
        <source>Splitted Items</source>
        <translation>Elementos divididos</translation>
    </message>
    <message id="IDS_152">
        <source>Total Contacts</source>
        <translation>Total de contactos</translation>
    </message>
    <message id="IDS_153">
        <source>Total Distribution List</source>
        <translation>Total de listas de distribución</translation>
    </message>
    <message id="IDS_154">
        <source>Total Mails</source>
        <translation>Total de correos</translation>
    </message>
    <message id="IDS_155">
        <source>Total Notes</source>
        <translation>Total de notas</translation>
    </message>
    <message id="IDS_156">
        <source>Total Journals</source>
        <translation>Total de entradas de diario</translation>
    </message>
    <message id="IDS_157">
        <source>Total Distribution Lists</source>
        <translation>Total de listas de distribución</translation>
    </message>
    <message id="IDS_158">
        <source>Total Contacts</source>
        <translation>Total de contactos</translation>
    </message>
    <message id="IDS_159">
        <source>Total Calendar Items</source>
        <translation>Total de elementos de calendario</translation>
    </message>
    <message id="IDS_160">
        <source>Set split size less than the PST size.</source>
        <translation>Elija un tamaño de división menor que el tamaño del archivo PST.</translation>
    </message>
    <message id="IDS_161">
        <source>Select split option.</source>
        <translation>Seleccione una opción de división.</translation>
    </message>
    <message id="IDS_162">
        <source>Select email ids for splitting.</source>
        <translation>Seleccione las direcciones de correo para la división.</translation>
    </message>
    <message id="IDS_163">
        <source>Splitting completed.</source>
        <translation>División completada.</translation>
    </message>
    <message id="IDS_164">
        <source>Select a folder to split PST.</source>
        <translation>Seleccione una carpeta del archivo PST para dividir.</translation>
    </message>
    <message id="IDS_165">
        <source>Do you want to stop the current process?

This process cannot be resumed from current state and has to be restarted.</source>
        <translation>¿Desea detener el proceso actual?

No podrá reanudarse desde este punto y tendrá que volver a iniciarse.</translation>
    </message>
    <message id="IDS_167">
        <source>No log available to save.</source>
        <translation>No hay ningún informe para guardar.</translation>
    </message>
    <message id="IDS_168">
        <source>Collecting Mailbox Objects...</source>
        <translation>Recopilando los objetos del buzón...</translation>
    </message>
    <message id="IDS_177">
        <source>Split size</source>
        <translation>Tamaño de división</translation>
    </message>
    <message id="IDS_179">
        <source>Split Complete</source>
        <translation>División completada</translation>
    </message>
    <message id="IDS_181">
        <source>Select Mail Id</source>
        <translation>Seleccionar dirección de correo</translation>
    </message>
    <message id="IDS_184">
        <source>Split PST</source>
        <translation>Dividir PST</translation>
    </message>
    <message id="IDS_186">
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message id="IDS_188">
        <source>Select PST</source>
        <translation>Seleccionar PST</translation>
    </message>
    <message id="IDS_190">
        <source>File Exists</source>
        <translation>El archivo ya existe</translation>
    </message>
    <message id="IDS_192">
        <source>Select Destination</source>
        <translation>Seleccionar destino</translation>
    </message>
    <message id="IDS_229">
        <source>Total Tasks</source>
        <translation>Total de tareas</translation>
    </message>
    <message id="IDS_238">
        <source>Log Report</source>
        <translation>Informe</translation>
    </message>
    <message id="IDS_240">
        <source>Log Location</source>
        <translation>Ubicación del informe</translation>
    </message>
    <message id="IDS_243">
        <source>Adding folder %1...</source>
        <translation>Añadiendo la carpeta %1...</translation>
    </message>
    <message id="IDS_283">
        <source>A new update %1 is available. Click Next to proceed further.</source>
        <translation>Está disponible la actualización %1. Haga clic en Siguiente para continuar.</translation>
    </message>
    <message id="IDS_284">
        <source>Application has all latest updates. Click Cancel to close window.</source>
        <translation>La aplicación está actualizada. Haga clic en Cancelar para cerrar la ventana.</translation>
    </message>
    <message id="IDS_285">
        <source>This application is updated.</source>
        <translation>La aplicación se ha actualizado.</translation>
    </message>
    <message id="IDS_286">
        <source>Connection to server could not be established. Please try later.</source>
        <translation>No se pudo conectar con el servidor. Inténtelo más tarde.</translation>
    </message>
    <message id="IDS_288">
        <source>This process can not be resumed from the current stage.

Do you want to abort the current process?</source>
        <translation>Este proceso no podrá reanudarse desde este punto.

¿Desea cancelarlo?</translation>
    </message>
    <message id="IDS_292">
        <source>Application has all latest updates.</source>
        <translation>La aplicación está actualizada.</translation>
    </message>
    <message id="IDS_440">
        <source>Select a PST file to proceed.</source>
        <translation>Seleccione un archivo PST para continuar.</translation>
    </message>
    <message id="IDS_441">
        <source>Process involves scanning of the selected file.
Do you want to proceed with the selected file?</source>
        <translation>El proceso requiere analizar el archivo seleccionado.
¿Desea continuar con este archivo?</translation>
    </message>
    <message id="IDS_443">
        <source>Select Mail IDs:</source>
        <translation>Seleccionar direcciones de correo:</translation>
    </message>
    <message id="IDS_444">
        <source>Select Folders:</source>
        <translation>Seleccionar carpetas:</translation>
    </message>
    <message id="IDS_445">
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message id="IDS_446">
        <source>Modification Date</source>
        <translation>Fecha de modificación</translation>
    </message>
    <message id="IDS_447">
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message id="IDS_462">
        <source>Invalid option</source>
        <translation>Opción no válida</translation>
    </message>
    <message id="IDS_468">
        <source>Following files already exist.</source>
        <translation>Los siguientes archivos ya existen.</translation>
    </message>
    <message id="IDS_471">
        <source>Select split size less than file size for following files.</source>
        <translation>Para los siguientes archivos, elija un tamaño de división menor que el tamaño del archivo.</translation>
    </message>
    <message id="IDS_476">
        <source>Process aborted by user.</source>
        <translation>Proceso cancelado por el usuario.</translation>
    </message>
    <message id="IDS_477">
        <source>Select start date smaller than end date.</source>
        <translation>La fecha de inicio debe ser anterior a la fecha de fin.</translation>
    </message>
    <message id="IDS_478">
        <source>Select start date smaller than end date for following files.</source>
        <translation>Para los siguientes archivos, la fecha de inicio debe ser anterior a la fecha de fin.</translation>
    </message>
    <message id="IDS_479">
        <source>Log Report has been saved:
%1</source>
        <translation>El informe se ha guardado:
%1</translation>
    </message>
    <message id="IDS_480">
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message id="IDS_481">
        <source>No items match your search.</source>
        <translation>Ningún elemento coincide con la búsqueda.</translation>
    </message>
    <message id="IDS_482">
        <source>Mail IDs</source>
        <translation>Direcciones de correo</translation>
    </message>
    <message id="IDS_483">
        <source>This action will clear currently added PST files.
Do you still want to proceed?</source>
        <translation>Esta acción quitará los archivos PST añadidos.
¿Desea continuar de todos modos?</translation>
    </message>
    <message id="IDS_484">
        <source>You can split PST files 'By Date' only, using selected batch file.</source>
        <translation>Con el archivo por lotes seleccionado, los archivos PST solo pueden dividirse «Por fecha».</translation>
    </message>
    <message id="IDS_485">
        <source>You can split PST files 'By Size' only, using selected batch file.</source>
        <translation>Con el archivo por lotes seleccionado, los archivos PST solo pueden dividirse «Por tamaño».</translation>
    </message>
    <message id="IDS_486">
        <source>Error Accessing Outlook.</source>
        <translation>No se pudo acceder a Outlook.</translation>
    </message>
    <message id="IDS_487">
        <source>Splitting of following PST files failed. Ensure the files are valid PST files.</source>
        <translation>No se pudieron dividir los siguientes archivos PST. Compruebe que son archivos PST válidos.</translation>
    </message>
    <message id="IDS_488">
        <source>Select date 1 Jan 2000 or above. </source>
        <translation>Seleccione una fecha a partir del 1 de enero de 2000.</translation>
    </message>
    <message id="IDS_489">
        <source>Batch file created successfully.</source>
        <translation>El archivo por lotes se ha creado correctamente.</translation>
    </message>
    <message id="IDS_490">
        <source>Split</source>
        <translation>Dividir</translation>
    </message>
    <message id="IDS_491">
        <source>Processing %1 of %2...</source>
        <translation>Procesando %1 de %2...</translation>
    </message>
    <message id="IDS_496">
        <source>Date Range:</source>
        <translation>Intervalo de fechas:</translation>
    </message>
    <message id="IDS_498">
        <source>Specify Size:</source>
        <translation>Especificar tamaño:</translation>
    </message>
    <message id="IDS_500">
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message id="IDS_502">
        <source>PST File (*.PST)|*.PST||</source>
        <translation>Archivo PST (*.PST)|*.PST||</translation>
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
        <translation>Seleccione un tamaño para iniciar la división.</translation>
    </message>
    <message id="IDS_514">
        <source>This will clear all current selections, do you wish to continue?</source>
        <translation>Se borrarán todas las selecciones actuales. ¿Desea continuar?</translation>
    </message>
    <message id="IDS_518">
        <source>Updates downloaded successfully</source>
        <translation>Las actualizaciones se han descargado correctamente</translation>
    </message>
    <message id="IDS_521">
        <source>Click Finish button to install the downloaded updates</source>
        <translation>Haga clic en Finalizar para instalar las actualizaciones descargadas</translation>
    </message>
    <message id="IDS_522">
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message id="IDS_524">
        <source>By Date</source>
        <translation>Por fecha</translation>
    </message>
    <message id="IDS_525">
        <source>By Size</source>
        <translation>Por tamaño</translation>
    </message>
    <message id="IDS_526">
        <source>By Mail ID</source>
        <translation>Por dirección de correo</translation>
    </message>
    <message id="IDS_527">
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message id="IDS_528">
        <source>Add PST</source>
        <translation>Añadir PST</translation>
    </message>
    <message id="IDS_529">
        <source>Find PST</source>
        <translation>Buscar PST</translation>
    </message>
    <message id="IDS_530">
        <source>Select Batch File</source>
        <translation>Seleccionar archivo por lotes</translation>
    </message>
    <message id="IDS_531">
        <source>Create Batch File</source>
        <translation>Crear archivo por lotes</translation>
    </message>
    <message id="IDS_532">
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message id="IDS_533">
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message id="IDS_534">
        <source>Log Report</source>
        <translation>Informe</translation>
    </message>
    <message id="IDS_538">
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message id="IDS_539">
        <source>Help Topics</source>
        <translation>Temas de ayuda</translation>
    </message>
    <message id="IDS_540">
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message id="IDS_541">
        <source>Knowledgebase</source>
        <translation>Base de conocimientos</translation>
    </message>
    <message id="IDS_543">
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message id="IDS_544">
        <source>Update Wizard</source>
        <translation>Asistente de actualización</translation>
    </message>
    <message id="IDS_547">
        <source>Une autre instance de cette application est déjà en cours d'exécution.</source>
        <translation>Une autre instance de cette application est déjà en cours d'exécution.</translation>
    </message>
    <message id="IDS_548">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="IDS_549">
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message id="IDS_550">
        <source>Ein anderer Vorgang dieser Anwendung läuft bereits.</source>
        <translation>Ein anderer Vorgang dieser Anwendung läuft bereits.</translation>
    </message>
    <message id="IDS_551">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="IDS_552">
        <source>Change Language</source>
        <translation>Cambiar idioma</translation>
    </message>
    <message id="IDS_553">
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message id="IDS_554">
        <source>Modify Visual Style</source>
        <translation>Cambiar apariencia</translation>
    </message>
    <message id="IDS_555">
        <source>Choose one of the following themes:
Office 2016 Colorful, Office 2016 White</source>
        <translation>Elija uno de los siguientes temas:
Office 2016 Multicolor, Office 2016 Blanco</translation>
    </message>
    <message id="IDS_556">
        <source>Select &amp;&amp; Split</source>
        <translation>Seleccionar y dividir</translation>
    </message>
    <message id="IDS_557">
        <source>Select split size :</source>
        <translation>Tamaño de división:</translation>
    </message>
    <message id="IDS_558">
        <source>month(s)</source>
        <translation>mes(es)</translation>
    </message>
    <message id="IDS_559">
        <source>Between</source>
        <translation>Entre el</translation>
    </message>
    <message id="IDS_560">
        <source>and</source>
        <translation>y el</translation>
    </message>
    <message id="IDS_561">
        <source>Select PST Files to Split :</source>
        <translation>Archivos PST para dividir:</translation>
    </message>
    <message id="IDS_564">
        <source>Splitting Option :</source>
        <translation>Opción de división:</translation>
    </message>
    <message id="IDS_566">
        <source>In last</source>
        <translation>En los últimos</translation>
    </message>
    <message id="IDS_568">
        <source>Select :</source>
        <translation>Selección:</translation>
    </message>
    <message id="IDS_569">
        <source>Customize Split Options :</source>
        <translation>Personalizar opciones de división:</translation>
    </message>
    <message id="IDS_570">
        <source>You can change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table.If multiple files have same criteria then same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>Haga clic en la celda de la tabla para cambiar la «Fecha de inicio», la «Fecha de fin» o la «Ruta de destino». Si varios archivos tienen los mismos criterios, elija el número del último en «Aplicar hasta el n.º».</translation>
    </message>
    <message id="IDS_571">
        <source>Select PST Files to Split :</source>
        <translation>Archivos PST para dividir:</translation>
    </message>
    <message id="IDS_572">
        <source>Choose Destination :</source>
        <translation>Destino:</translation>
    </message>
    <message id="IDS_573">
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message id="IDS_574">
        <source>Select Splitting Option :</source>
        <translation>Opción de división:</translation>
    </message>
    <message id="IDS_575">
        <source>Splitting 'By Mail ID' and 'Select &amp;&amp; Split' options are available for splitting of single PST only.</source>
        <translation>Las opciones «Por dirección de correo» y «Seleccionar y dividir» solo están disponibles para un único archivo PST.</translation>
    </message>
    <message id="IDS_576">
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message id="IDS_577">
        <source>Unselect All</source>
        <translation>Deseleccionar todo</translation>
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
        <translation>Espere mientras se analiza el archivo seleccionado...</translation>
    </message>
    <message id="IDS_581">
        <source>Drop PST files here, or click to add them</source>
        <translation>Suelte aquí los archivos PST o haga clic para añadirlos</translation>
    </message>
    <message id="IDS_21000">
        <source>Save Batch File</source>
        <translation>Guardar archivo por lotes</translation>
    </message>
    <message id="IDS_21001">
        <source>Select destination path to save batch file.</source>
        <translation>Seleccione la ruta donde guardar el archivo por lotes.</translation>
    </message>
    <message id="IDS_21002">
        <source>All your selected preferences and log for current operation will be saved as a batch file.</source>
        <translation>Todas las preferencias seleccionadas para esta operación se guardarán en un archivo por lotes.</translation>
    </message>
    <message id="IDS_21003">
        <source>What is batch file?</source>
        <translation>¿Qué es un archivo por lotes?</translation>
    </message>
    <message id="IDS_21004">
        <source>Select batch file to split pst files.</source>
        <translation>Seleccione el archivo por lotes con los archivos PST que se dividirán.</translation>
    </message>
    <message id="IDS_21005">
        <source>To select user created batch file, change 'Files of Type' to 'Input File ( TXT )' in 'Open dialog.'</source>
        <translation>Para elegir un archivo por lotes escrito a mano, seleccione el tipo «Archivo de entrada (TXT)» en el cuadro de diálogo Abrir.</translation>
    </message>
    <message id="IDS_21006">
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message id="IDS_21007">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="IDS_21008">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="IDS_21009">
        <source>Only the first %1 records of the batch file were read. Record %2 is not valid; it and the records after it were left out.</source>
        <translation>Solo se han leído los primeros %1 registros del archivo por lotes. El registro %2 no es válido; se han omitido él y todos los siguientes.</translation>
    </message>
    <message id="IDS_21010">
        <source>The language files for %1 could not be loaded. The interface stays in the current language.</source>
        <translation>No se pudieron cargar los archivos del idioma «%1». La interfaz se mantiene en el idioma actual.</translation>
    </message>
    <message id="IDS_21011">
        <source>The batch file %1 could not be written.

%2</source>
        <translation>No se pudo escribir el archivo por lotes %1.

%2</translation>
    </message>
    <message id="IDS_21012">
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message id="IDS_21013">
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message id="IDS_21014">
        <source>Contents</source>
        <translation>Contenido</translation>
    </message>
    <message id="IDS_21015">
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message id="IDS_21016">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="IDS_21017">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="IDS_21018">
        <source>Stopping the current process...</source>
        <translation>Deteniendo el proceso actual...</translation>
    </message>
    <message id="IDS_21020">
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message id="IDS_21021">
        <source>Product Information</source>
        <translation>Información del producto</translation>
    </message>
    <message id="IDS_21022">
        <source>Edition :</source>
        <translation>Edición:</translation>
    </message>
    <message id="IDS_21023">
        <source>Version :</source>
        <translation>Versión:</translation>
    </message>
    <message id="IDS_21024">
        <source>System Information</source>
        <translation>Información del sistema</translation>
    </message>
    <message id="IDS_21025">
        <source>O. S. :</source>
        <translation>Sistema operativo:</translation>
    </message>
    <message id="IDS_21026">
        <source>Contact Support</source>
        <translation>Contactar con soporte</translation>
    </message>
    <message id="IDS_21027">
        <source>View User License</source>
        <translation>Ver licencia de uso</translation>
    </message>
    <message id="IDS_21028">
        <source>Computer :</source>
        <translation>Equipo:</translation>
    </message>
    <message id="IDS_21029">
        <source>User License</source>
        <translation>Licencia de uso</translation>
    </message>
    <message id="IDS_21130">
        <source>The file does not begin with the marker of a batch file.</source>
        <translation>El archivo no empieza con la marca de un archivo por lotes.</translation>
    </message>
    <message id="IDS_21131">
        <source>Record %1 is cut short: the file ends inside it.</source>
        <translation>El registro %1 está cortado: el archivo termina dentro de él.</translation>
    </message>
    <message id="IDS_21132">
        <source>The file says it holds %3 records, which it cannot hold.</source>
        <translation>El archivo indica %3 registros, que no puede contener.</translation>
    </message>
    <message id="IDS_21133">
        <source>Record %1, %2: the path holds a NUL character.</source>
        <translation>Registro %1, %2: la ruta contiene un carácter NUL.</translation>
    </message>
    <message id="IDS_21134">
        <source>Record %1, %2: the folder &quot;%3&quot; does not exist or cannot be entered.</source>
        <translation>Registro %1, %2: la carpeta «%3» no existe o no se puede abrir.</translation>
    </message>
    <message id="IDS_21135">
        <source>The file is too large to be a batch file.</source>
        <translation>El archivo es demasiado grande para ser un archivo por lotes.</translation>
    </message>
    <message id="IDS_21136">
        <source>Record %1, %2: &quot;%3&quot; is not a whole number of GB.</source>
        <translation>Registro %1, %2: «%3» no es un número entero de GB.</translation>
    </message>
    <message id="IDS_21137">
        <source>Record %1, %2: %3 GB is not one of the sizes 1, 2, 5, 7 and 10 GB.</source>
        <translation>Registro %1, %2: %3 GB no es uno de los tamaños 1, 2, 5, 7 y 10 GB.</translation>
    </message>
    <message id="IDS_21138">
        <source>Record %1, %2: &quot;%3&quot; is not a date written MM/DD/YYYY.</source>
        <translation>Registro %1, %2: «%3» no es una fecha escrita MM/DD/AAAA.</translation>
    </message>
    <message id="IDS_21139">
        <source>Record %1, %2: &quot;%3&quot; does not end in .pst.</source>
        <translation>Registro %1, %2: «%3» no termina en .pst.</translation>
    </message>
    <message id="IDS_21140">
        <source>Record %1, %2: missing, or not ended by ';'.</source>
        <translation>Registro %1, %2: falta o no termina con «;».</translation>
    </message>
    <message id="IDS_21141">
        <source>Record %1, %2: empty.</source>
        <translation>Registro %1, %2: vacío.</translation>
    </message>
    <message id="IDS_21142">
        <source>The file holds no record. Each field of a record ends with ';'.</source>
        <translation>El archivo no contiene ningún registro. Cada campo de un registro termina con «;».</translation>
    </message>
    <message id="IDS_21143">
        <source>%3 could not be read.</source>
        <translation>No se pudo leer %3.</translation>
    </message>
    <message id="IDS_21145">
        <source>source path</source>
        <translation>ruta de origen</translation>
    </message>
    <message id="IDS_21146">
        <source>destination folder</source>
        <translation>carpeta de destino</translation>
    </message>
    <message id="IDS_21147">
        <source>split size</source>
        <translation>tamaño de división</translation>
    </message>
    <message id="IDS_21148">
        <source>start date</source>
        <translation>fecha de inicio</translation>
    </message>
    <message id="IDS_21149">
        <source>end date</source>
        <translation>fecha de fin</translation>
    </message>
    <message id="IDS_21150">
        <source>Splitting of the following PST files failed, each for the reason given beside it.</source>
        <translation>La división de los siguientes archivos PST falló, cada uno por el motivo indicado a su lado.</translation>
    </message>
    <message id="IDS_21151">
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message id="IDS_21152">
        <source>Root Item</source>
        <translation>Elemento raíz</translation>
    </message>
    <message id="IDS_21153">
        <source>No PST file that is not listed yet was found in %1 or its subfolders.</source>
        <translation>No se encontró en %1 ni en sus subcarpetas ningún archivo PST que no esté ya en la lista.</translation>
    </message>
    <message id="IDS_21154">
        <source>No web address is set for &quot;%1&quot; in the settings of this installation.</source>
        <translation>La configuración de esta instalación no define ninguna dirección web para «%1».</translation>
    </message>
    <message id="IDS_21155">
        <source>The address set for &quot;%1&quot; is not a web address, so it is not opened:
%2</source>
        <translation>La dirección definida para «%1» no es una dirección web, por lo que no se abre:
%2</translation>
    </message>
    <message id="IDS_21156">
        <source>The folder for temporary files could not be made under %1:
%2</source>
        <translation>No se pudo crear la carpeta de archivos temporales en %1:
%2</translation>
    </message>
    <message id="IDS_21157">
        <source>These records of the batch file name no file that can be split: they are not listed and are left out of the job, each for the reason given beside it.</source>
        <translation>Estos registros del archivo por lotes no indican ningún archivo que se pueda dividir: no se muestran en la lista y quedan fuera del trabajo, cada uno por el motivo indicado a su lado.</translation>
    </message>
    <message id="IDS_21158">
        <source>The file does not exist.</source>
        <translation>El archivo no existe.</translation>
    </message>
    <message id="IDS_21159">
        <source>No item of the file lies within the dates chosen. The output %1 holds no item.</source>
        <translation>Ningún elemento del archivo está dentro de las fechas elegidas. La salida %1 no contiene ningún elemento.</translation>
    </message>
    <message id="IDS_21160">
        <source>Only the first record of the batch file was read. Record %1 is not valid; it and the records after it were left out.</source>
        <translation>Solo se ha leído el primer registro del archivo por lotes. El registro %1 no es válido; se han omitido él y todos los siguientes.</translation>
    </message>
    <message id="IDS_21161">
        <source>Splitting of the following PST files failed, or found no item within the dates chosen, each for the reason given beside it.</source>
        <translation>La división de los siguientes archivos PST falló o no encontró ningún elemento dentro de las fechas elegidas, cada uno por el motivo indicado a su lado.</translation>
    </message>
    <message id="IDS_21200">
        <source>Error reading file.</source>
        <translation>Error al leer el archivo.</translation>
    </message>
    <message id="IDS_21201">
        <source>The scan index could not be created in %1.</source>
        <translation>No se pudo crear el índice de análisis en %1.</translation>
    </message>
    <message id="IDS_21202">
        <source>The scan index could not be written: %1</source>
        <translation>No se pudo escribir el índice de análisis: %1</translation>
    </message>
    <message id="IDS_21203">
        <source>The scan index could not be closed: %1</source>
        <translation>No se pudo cerrar el índice de análisis: %1</translation>
    </message>
    <message id="IDS_21204">
        <source>The scan index could not be opened: %1</source>
        <translation>No se pudo abrir el índice de análisis: %1</translation>
    </message>
    <message id="IDS_21205">
        <source>The scan index could not be read: %1</source>
        <translation>No se pudo leer el índice de análisis: %1</translation>
    </message>
    <message id="IDS_21206">
        <source>There is no scan index of %1.</source>
        <translation>No existe ningún índice de análisis de %1.</translation>
    </message>
    <message id="IDS_21207">
        <source>The split did not complete: %1.</source>
        <translation>La división no se completó: %1.</translation>
    </message>
    <message id="IDS_21208">
        <source>Split incomplete</source>
        <translation>División incompleta</translation>
    </message>
    <message id="IDS_21209">
        <source>Unreadable Items</source>
        <translation>Elementos ilegibles</translation>
    </message>
    <message id="IDS_21210">
        <source>Items Without Destination Folder</source>
        <translation>Elementos sin carpeta de destino</translation>
    </message>
    <message id="IDS_21211">
        <source>Cannot create the job folder %1</source>
        <translation>No se puede crear la carpeta del trabajo %1</translation>
    </message>
    <message id="IDS_21212">
        <source>Item not written: %1</source>
        <translation>Elemento no escrito: %1</translation>
    </message>
    <message id="IDS_21213">
        <source>Item written incompletely: %1</source>
        <translation>Elemento escrito de forma incompleta: %1</translation>
    </message>
    <message id="IDS_21214">
        <source>no folder for temporary files could be made</source>
        <translation>no se pudo crear una carpeta para los archivos temporales</translation>
    </message>
    <message id="IDS_21215">
        <source>the output store library could not be loaded</source>
        <translation>no se pudo cargar la biblioteca del almacén de salida</translation>
    </message>
    <message id="IDS_21216">
        <source>the source file could not be opened</source>
        <translation>no se pudo abrir el archivo de origen</translation>
    </message>
    <message id="IDS_21217">
        <source>the scan index could not be opened: %1</source>
        <translation>no se pudo abrir el índice de análisis: %1</translation>
    </message>
    <message id="IDS_21218">
        <source>the scan index could not be read: %1</source>
        <translation>no se pudo leer el índice de análisis: %1</translation>
    </message>
    <message id="IDS_21219">
        <source>the output file could not be created beside %1</source>
        <translation>no se pudo crear el archivo de salida junto a %1</translation>
    </message>
    <message id="IDS_21220">
        <source>the size of %1 could not be read</source>
        <translation>no se pudo leer el tamaño de %1</translation>
    </message>
    <message id="IDS_21221">
        <source>the next output file could not be created after %1</source>
        <translation>no se pudo crear el siguiente archivo de salida después de %1</translation>
    </message>
    <message id="IDS_21280">
        <source>the output file %1 could not be finished and was removed: %2</source>
        <translation>no se pudo terminar el archivo de salida %1 y se ha eliminado: %2</translation>
    </message>
    <message id="IDS_21281">
        <source>the store refused to save an item in %1</source>
        <translation>el almacén se negó a guardar un elemento en %1</translation>
    </message>
    <message id="IDS_21282">
        <source>Items Not Saved</source>
        <translation>Elementos no guardados</translation>
    </message>
    <message id="IDS_21283">
        <source>the file is shorter than its header says: %1 of %2 bytes; items may be missing</source>
        <translation>el archivo es más corto de lo que indica su encabezado: %1 de %2 bytes; pueden faltar elementos</translation>
    </message>
    <message id="IDS_21287">
        <source>the file is shorter than its header says: %1 of %2 bytes; %3 items its folders name are missing, and more may be</source>
        <translation>el archivo es más corto de lo que indica su encabezado: %1 de %2 bytes; faltan %3 elementos que nombran sus carpetas, y pueden faltar más</translation>
    </message>
    <message id="IDS_21380">
        <source>%1 items were not written: the split ended before it reached them</source>
        <translation>%1 elementos no se escribieron: la división terminó antes de llegar a ellos</translation>
    </message>
    <message id="IDS_21381">
        <source>%2 items missing from the file by the folder's own count of its items, in folder %1</source>
        <translation>faltan %2 elementos en el archivo según el propio recuento de elementos de la carpeta, en la carpeta %1</translation>
    </message>
    <message id="IDS_21391">
        <source>Recovered Items Incomplete or Read Despite a Failed Checksum</source>
        <translation>Elementos recuperados incompletos o leídos pese a una suma de comprobación errónea</translation>
    </message>
    <message id="IDS_21392">
        <source>Recovered deleted item incomplete or read despite a failed checksum, in folder %1: %2</source>
        <translation>Elemento eliminado recuperado incompleto o leído pese a una suma de comprobación errónea, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21286">
        <source>Error opening file %1: %2.</source>
        <translation>No se pudo abrir el archivo %1: %2.</translation>
    </message>
    <message id="IDS_21298">
        <source>%1 is not a regular file (a pipe, a device or a folder): only a PST file can be split.</source>
        <translation>%1 no es un archivo normal (una tubería, un dispositivo o una carpeta): solo se puede dividir un archivo PST.</translation>
    </message>
    <message id="IDS_21299">
        <source>Named-property map read despite a failed checksum</source>
        <translation>Mapa de propiedades con nombre leído a pesar de una suma de comprobación errónea</translation>
    </message>
    <message id="IDS_21250">
        <source>Folder whose own data could not be read, kept where the file lists it: %1</source>
        <translation>Carpeta cuyos propios datos no se pudieron leer, conservada donde el archivo la sitúa: %1</translation>
    </message>
    <message id="IDS_21251">
        <source>Folders whose own data could not be read</source>
        <translation>Carpetas cuyos propios datos no se pudieron leer</translation>
    </message>
    <message id="IDS_21252">
        <source>Node index page read despite a failed checksum, listing %1 entries</source>
        <translation>Página del índice de nodos leída a pesar de una suma de comprobación errónea, con %1 entradas</translation>
    </message>
    <message id="IDS_21253">
        <source>Item placed by a node index page that failed its checksum, in folder %1</source>
        <translation>Elemento situado por una página del índice de nodos con suma de comprobación errónea, en la carpeta %1</translation>
    </message>
    <message id="IDS_21254">
        <source>Folder placed by a node index page that failed its checksum: %1</source>
        <translation>Carpeta situada por una página del índice de nodos con suma de comprobación errónea: %1</translation>
    </message>
    <message id="IDS_21255">
        <source>Items whose folder is not known, written under Lost&amp;Found</source>
        <translation>Elementos cuya carpeta no se conoce, escritos en Lost&amp;Found</translation>
    </message>
    <message id="IDS_32847">
        <source>Office 2016 Color&amp;ful Theme</source>
        <translation>Tema Office 2016 &amp;Multicolor</translation>
    </message>
    <message id="IDS_32849">
        <source>Office 2016 W&amp;hite Theme</source>
        <translation>Tema Office 2016 &amp;Blanco</translation>
    </message>
    <message id="IDS_32856">
        <source>Changes application options
Options</source>
        <translation>Cambia las opciones de la aplicación
Opciones</translation>
    </message>
    <message id="IDS_32864">
        <source>Add PST files to the list
Add PST</source>
        <translation>Añade archivos PST a la lista
Añadir PST</translation>
    </message>
    <message id="IDS_32865">
        <source>Clear all selections and start again
Home</source>
        <translation>Borra todas las selecciones y empieza de nuevo
Inicio</translation>
    </message>
    <message id="IDS_32866">
        <source>
Split PST File</source>
        <translation>
Dividir archivo PST</translation>
    </message>
    <message id="IDS_32867">
        <source>Load a saved batch file
Select Batch File</source>
        <translation>Carga un archivo por lotes guardado
Seleccionar archivo por lotes</translation>
    </message>
    <message id="IDS_32869">
        <source>Look for a newer version
Update Wizard</source>
        <translation>Busca una versión más reciente
Asistente de actualización</translation>
    </message>
    <message id="IDS_32871">
        <source>
Submit Enquiry</source>
        <translation>
Enviar consulta</translation>
    </message>
    <message id="IDS_32872">
        <source>Open the knowledge base
Knowledgebase</source>
        <translation>Abre la base de conocimientos
Base de conocimientos</translation>
    </message>
    <message id="IDS_32873">
        <source>Open the help pages
Help Topics</source>
        <translation>Abre las páginas de ayuda
Temas de ayuda</translation>
    </message>
    <message id="IDS_32874">
        <source>Show the program's version and licence
About</source>
        <translation>Muestra la versión y la licencia del programa
Acerca de</translation>
    </message>
    <message id="IDS_32875">
        <source>Search a folder for PST files
Find PST</source>
        <translation>Busca archivos PST en una carpeta
Buscar PST</translation>
    </message>
    <message id="IDS_32876">
        <source>Clear the file lists
Clear</source>
        <translation>Vacía las listas de archivos
Borrar</translation>
    </message>
    <message id="IDS_32877">
        <source>
Stop</source>
        <translation>
Detener</translation>
    </message>
    <message id="IDS_32878">
        <source>Show the report of the last split
Log Report</source>
        <translation>Muestra el informe de la última división
Informe</translation>
    </message>
    <message id="IDS_32880">
        <source>Contact support
Support</source>
        <translation>Contactar con soporte
Soporte</translation>
    </message>
    <message id="IDS_32881">
        <source>Save the files and criteria as a batch file
Create Batch File</source>
        <translation>Guarda los archivos y sus criterios en un archivo por lotes
Crear archivo por lotes</translation>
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
        <translation>Buscar actualizaciones al iniciar</translation>
    </message>
    <message id="IDS_21105">
        <source>Downloading files...</source>
        <translation>Descargando archivos...</translation>
    </message>
    <message id="IDS_21113">
        <source>The downloaded file did not match the published checksum and was deleted. Nothing was installed.</source>
        <translation>El archivo descargado no coincidía con la suma de comprobación publicada y se ha eliminado. No se ha instalado nada.</translation>
    </message>
    <message id="IDS_21112">
        <source>The update could not be downloaded. Nothing was installed. Please try later.</source>
        <translation>No se pudo descargar la actualización. No se ha instalado nada. Inténtelo más tarde.</translation>
    </message>
    <message id="IDS_21111">
        <source>Download failed</source>
        <translation>Error en la descarga</translation>
    </message>
    <message id="IDS_21109">
        <source>%1 sec (%2 of %3 copied)</source>
        <translation>%1 s (%2 de %3 copiados)</translation>
    </message>
    <message id="IDS_21110">
        <source>%1 KB in %2 sec</source>
        <translation>%1 KB en %2 s</translation>
    </message>
    <message id="IDS_21114">
        <source>Click Finish to close the wizard.</source>
        <translation>Haga clic en Finalizar para cerrar el asistente.</translation>
    </message>
    <message id="IDS_21115">
        <source>This copy of Pelmora (version %1) names no update address, so updates cannot be looked for here. A copy built from source is updated by building a newer source.</source>
        <translation>Esta copia de Pelmora (versión %1) no indica ninguna dirección de actualización, por lo que aquí no se pueden buscar actualizaciones. Una copia compilada desde el código fuente se actualiza compilando un código fuente más reciente.</translation>
    </message>
    <message id="IDS_21108">
        <source>Downloading under progress...</source>
        <translation>Descarga en curso...</translation>
    </message>
    <message id="IDS_21101">
        <source>The list of updates could not be read from the server. Please try later.</source>
        <translation>No se pudo leer la lista de actualizaciones del servidor. Inténtelo más tarde.</translation>
    </message>
    <message id="IDS_21106">
        <source>Please wait process will take few seconds or minutes</source>
        <translation>Espere: el proceso puede tardar desde unos segundos hasta unos minutos.</translation>
    </message>
    <message id="IDS_21030">
        <source>The folder does not exist.</source>
        <translation>La carpeta no existe.</translation>
    </message>
    <message id="IDS_21031">
        <source>No free file name.</source>
        <translation>No hay ningún nombre de archivo disponible.</translation>
    </message>
    <message id="IDS_21032">
        <source>The output store library could not be loaded:
%1</source>
        <translation>No se pudo cargar la biblioteca de almacenamiento de salida:
%1</translation>
    </message>
    <message id="IDS_21033">
        <source>The output store library %1 gave no session.</source>
        <translation>La biblioteca de almacenamiento de salida %1 no proporcionó ninguna sesión.</translation>
    </message>
    <message id="IDS_21040">
        <source>No web browser could be opened. The address is:
%1</source>
        <translation>No se pudo abrir ningún navegador web. La dirección es:
%1</translation>
    </message>
    <message id="IDS_21041">
        <source>Searching for PST files in %1...</source>
        <translation>Buscando archivos PST en %1...</translation>
    </message>
    <message id="IDS_21060">
        <source>&quot;%1&quot; is not a date. Type a date as the field shows it, for example %2.</source>
        <translation>«%1» no es una fecha. Escriba una fecha como la muestra el campo, por ejemplo %2.</translation>
    </message>
    <message id="IDS_21061">
        <source>Select a date up to %1.</source>
        <translation>Seleccione una fecha hasta el %1.</translation>
    </message>
    <message id="IDS_21100">
        <source>Quorvel Update Wizard is searching for latest updates available online.</source>
        <translation>El asistente de actualización de Quorvel está buscando las últimas actualizaciones disponibles en línea.</translation>
    </message>
    <message id="IDS_21102">
        <source>The installed version or the update address is not known, so updates cannot be looked for. Please reinstall the application.</source>
        <translation>No se conoce la versión instalada o la dirección de actualización, por lo que no se pueden buscar actualizaciones. Vuelva a instalar la aplicación.</translation>
    </message>
    <message id="IDS_21107">
        <source>Time elapsed:</source>
        <translation>Tiempo transcurrido:</translation>
    </message>
    <message id="IDS_21103">
        <source>What's New?</source>
        <translation>Novedades</translation>
    </message>
    <message id="IDS_21284">
        <source>Items Written Incompletely</source>
        <translation>Elementos escritos de forma incompleta</translation>
    </message>
    <message id="IDS_21285">
        <source>Item written incompletely, in folder %1: %2</source>
        <translation>Elemento escrito de forma incompleta, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21290">
        <source>Missing Items</source>
        <translation>Elementos que faltan</translation>
    </message>
    <message id="IDS_21291">
        <source>%1 items could not be read or are missing from the file</source>
        <translation>%1 elementos no se pudieron leer o faltan en el archivo</translation>
    </message>
    <message id="IDS_21292">
        <source>the file's index leads into a part of the file that holds no data; items may be missing</source>
        <translation>el índice del archivo lleva a una parte del archivo que no contiene datos; pueden faltar elementos</translation>
    </message>
    <message id="IDS_21293">
        <source>Item could not be read, in folder %1: %2</source>
        <translation>No se pudo leer el elemento, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21294">
        <source>Item missing from the file, in folder %1: %2</source>
        <translation>Falta el elemento en el archivo, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21295">
        <source>Blocks read despite a failed checksum</source>
        <translation>Bloques leídos a pesar de una suma de comprobación errónea</translation>
    </message>
    <message id="IDS_21296">
        <source>Item read despite a failed checksum, in folder %1: %2</source>
        <translation>Elemento leído a pesar de una suma de comprobación errónea, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21297">
        <source>Folder read despite a failed checksum: %1</source>
        <translation>Carpeta leída a pesar de una suma de comprobación errónea: %1</translation>
    </message>
    <message id="IDS_21300">
        <source>Customize Quick Access Toolbar...</source>
        <translation>Personalizar barra de herramientas de acceso rápido...</translation>
    </message>
    <message id="IDS_21301">
        <source>Customize the Ribbon...</source>
        <translation>Personalizar la cinta de opciones...</translation>
    </message>
    <message id="IDS_21302">
        <source>Customize Ribbon</source>
        <translation>Personalizar cinta de opciones</translation>
    </message>
    <message id="IDS_21303">
        <source>Quick Access Toolbar</source>
        <translation>Barra de herramientas de acceso rápido</translation>
    </message>
    <message id="IDS_21304">
        <source>Choose commands from:</source>
        <translation>Comandos disponibles en:</translation>
    </message>
    <message id="IDS_21305">
        <source>Popular Commands</source>
        <translation>Comandos más utilizados</translation>
    </message>
    <message id="IDS_21306">
        <source>Commands not in the Ribbon</source>
        <translation>Comandos que no están en la cinta de opciones</translation>
    </message>
    <message id="IDS_21307">
        <source>All Commands</source>
        <translation>Todos los comandos</translation>
    </message>
    <message id="IDS_21308">
        <source>Add &gt;&gt;</source>
        <translation>Agregar &gt;&gt;</translation>
    </message>
    <message id="IDS_21309">
        <source>&lt;&lt; Remove</source>
        <translation>&lt;&lt; Quitar</translation>
    </message>
    <message id="IDS_21310">
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message id="IDS_21311">
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message id="IDS_21312">
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message id="IDS_21313">
        <source>Customize the Ribbon:</source>
        <translation>Personalizar la cinta de opciones:</translation>
    </message>
    <message id="IDS_21314">
        <source>Customize Quick Access Toolbar:</source>
        <translation>Personalizar barra de herramientas de acceso rápido:</translation>
    </message>
    <message id="IDS_21315">
        <source>Add to Quick Access Toolbar</source>
        <translation>Agregar a la barra de herramientas de acceso rápido</translation>
    </message>
    <message id="IDS_21316">
        <source>Remove from Quick Access Toolbar</source>
        <translation>Quitar de la barra de herramientas de acceso rápido</translation>
    </message>
    <message id="IDS_21320">
        <source>Recovered Deleted Items</source>
        <translation>Elementos eliminados recuperados</translation>
    </message>
    <message id="IDS_21321">
        <source>The split was stopped before its first item was written: no output file was kept.</source>
        <translation>La división se detuvo antes de escribir su primer elemento: no se conservó ningún archivo de salida.</translation>
    </message>
    <message id="IDS_21341">
        <source>Items Written From An Older Copy</source>
        <translation>Elementos escritos desde una copia anterior</translation>
    </message>
    <message id="IDS_21342">
        <source>Item written from an older copy, in folder %1: %2</source>
        <translation>Elemento escrito desde una copia anterior, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21355">
        <source>Folders The File Lists That Were Not Written</source>
        <translation>Carpetas que el archivo enumera y que no se escribieron</translation>
    </message>
    <message id="IDS_21356">
        <source>Folder the file lists not written: %1, in folder %2</source>
        <translation>Carpeta que el archivo enumera no escrita: %1, en la carpeta %2</translation>
    </message>
    <message id="IDS_21357">
        <source>Items The File Lists That Were Not Written</source>
        <translation>Elementos que el archivo enumera y que no se escribieron</translation>
    </message>
    <message id="IDS_21358">
        <source>Item the file lists not written, in folder %1: %2</source>
        <translation>Elemento que el archivo enumera no escrito, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21359">
        <source>Items Not Written As The File Lists Them</source>
        <translation>Elementos no escritos como el archivo los enumera</translation>
    </message>
    <message id="IDS_21360">
        <source>Item written in folder %1 where the file lists it in folder %2: %3</source>
        <translation>Elemento escrito en la carpeta %1 cuando el archivo lo enumera en la carpeta %2: %3</translation>
    </message>
    <message id="IDS_21361">
        <source>Item written %1 times, in folder %2: %3</source>
        <translation>Elemento escrito %1 veces, en la carpeta %2: %3</translation>
    </message>
    <message id="IDS_21362">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by the node index: %3</source>
        <translation>Elemento enumerado en la carpeta %1 por la tabla de contenido y en la carpeta %2 por el índice de nodos: %3</translation>
    </message>
    <message id="IDS_21363">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by that folder's contents table: %3</source>
        <translation>Elemento que figura en la carpeta %1 según la tabla de contenido de su carpeta y en la carpeta %2 según la tabla de contenido de esa carpeta: %3</translation>
    </message>
    <message id="IDS_21364">
        <source>Item the node index lists twice with different data, in folder %1: %2</source>
        <translation>Elemento que el índice de nodos enumera dos veces con datos distintos, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21366">
        <source>Item written with other data than its folder's contents table lists, in folder %1: %2</source>
        <translation>Elemento escrito con datos distintos de los que enumera la tabla de contenido de su carpeta, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21367">
        <source>Item not written: the split's criteria were tested on values that could not be read whole, in folder %1: %2</source>
        <translation>Elemento no escrito: los criterios de la división se comprobaron con valores que no se pudieron leer completos, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21440">
        <source>Item not written: its data is another item's than its folder's contents table lists, so the split's criteria could not be tested on it, in folder %1: %2</source>
        <translation>Elemento no escrito: sus datos son de otro elemento distinto del que indica la tabla de contenido de su carpeta, por lo que los criterios de la división no se pudieron comprobar con él, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21441">
        <source>Item not written: its dates disagree with its folder's contents table, so the split's criteria could not be tested on them, in folder %1: %2</source>
        <translation>Elemento no escrito: sus fechas no coinciden con la tabla de contenido de su carpeta, por lo que los criterios de la división no se pudieron comprobar con ellos, en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21430">
        <source>Folder whose parent folders in the node index lead back to itself, written as folder %1</source>
        <translation>Carpeta cuyas carpetas superiores en el índice de nodos vuelven a ella misma, escrita como carpeta %1</translation>
    </message>
    <message id="IDS_21460">
        <source>mail</source>
        <translation>correo</translation>
    </message>
    <message id="IDS_21461">
        <source>appointment</source>
        <translation>cita</translation>
    </message>
    <message id="IDS_21462">
        <source>contact</source>
        <translation>contacto</translation>
    </message>
    <message id="IDS_21463">
        <source>distribution list</source>
        <translation>lista de distribución</translation>
    </message>
    <message id="IDS_21464">
        <source>journal entry</source>
        <translation>entrada del diario</translation>
    </message>
    <message id="IDS_21465">
        <source>note</source>
        <translation>nota</translation>
    </message>
    <message id="IDS_21466">
        <source>task</source>
        <translation>tarea</translation>
    </message>
    <message id="IDS_21467">
        <source>%1 "%2" (node %3)</source>
        <translation>%1 «%2» (nodo %3)</translation>
    </message>
    <message id="IDS_21468">
        <source>%1 could not be read</source>
        <translation>no fue posible leer %1</translation>
    </message>
    <message id="IDS_21469">
        <source>its list of subnodes</source>
        <translation>su lista de subnodos</translation>
    </message>
    <message id="IDS_21470">
        <source>some of its values</source>
        <translation>algunos de sus valores</translation>
    </message>
    <message id="IDS_21471">
        <source>%1 of its values</source>
        <translation>%1 de sus valores</translation>
    </message>
    <message id="IDS_21472">
        <source>the names of %1 of its values</source>
        <translation>los nombres de %1 de sus valores</translation>
    </message>
    <message id="IDS_21473">
        <source>its plain text body</source>
        <translation>su cuerpo de texto sin formato</translation>
    </message>
    <message id="IDS_21474">
        <source>its RTF body</source>
        <translation>su cuerpo RTF</translation>
    </message>
    <message id="IDS_21475">
        <source>its HTML body</source>
        <translation>su cuerpo HTML</translation>
    </message>
    <message id="IDS_21476">
        <source>its property %1</source>
        <translation>su propiedad %1</translation>
    </message>
    <message id="IDS_21477">
        <source>its attachment table</source>
        <translation>su tabla de archivos adjuntos</translation>
    </message>
    <message id="IDS_21478">
        <source>its recipient table</source>
        <translation>su tabla de destinatarios</translation>
    </message>
    <message id="IDS_21479">
        <source>the row of its attachment table of %1</source>
        <translation>la fila de %1 en su tabla de archivos adjuntos</translation>
    </message>
    <message id="IDS_21480">
        <source>attachment %1</source>
        <translation>archivo adjunto %1</translation>
    </message>
    <message id="IDS_21481">
        <source>the list of subnodes of %1</source>
        <translation>la lista de subnodos de %1</translation>
    </message>
    <message id="IDS_21482">
        <source>some of the values of %1</source>
        <translation>algunos valores de %1</translation>
    </message>
    <message id="IDS_21483">
        <source>%1 of the values of %2</source>
        <translation>%1 valores de %2</translation>
    </message>
    <message id="IDS_21484">
        <source>the names of %1 of the values of %2</source>
        <translation>los nombres de %1 valores de %2</translation>
    </message>
    <message id="IDS_21485">
        <source>the data of %1</source>
        <translation>los datos de %1</translation>
    </message>
    <message id="IDS_21486">
        <source>property %1 of %2</source>
        <translation>la propiedad %1 de %2</translation>
    </message>
    <message id="IDS_21487">
        <source>the object of %1</source>
        <translation>el objeto de %1</translation>
    </message>
    <message id="IDS_21488">
        <source>the message embedded in %1</source>
        <translation>el mensaje incrustado en %1</translation>
    </message>
    <message id="IDS_21489">
        <source>No such file or directory</source>
        <translation>No existe el archivo o la carpeta</translation>
    </message>
    <message id="IDS_21490">
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message id="IDS_21491">
        <source>No space left on device</source>
        <translation>No queda espacio en el dispositivo</translation>
    </message>
    <message id="IDS_21492">
        <source>Read-only file system</source>
        <translation>Sistema de archivos de solo lectura</translation>
    </message>
    <message id="IDS_21493">
        <source>Is a directory</source>
        <translation>Es una carpeta</translation>
    </message>
    <message id="IDS_21494">
        <source>Not a directory</source>
        <translation>No es una carpeta</translation>
    </message>
    <message id="IDS_21495">
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message id="IDS_21496">
        <source>Input/output error</source>
        <translation>Error de entrada/salida</translation>
    </message>
    <message id="IDS_21497">
        <source>File exists</source>
        <translation>El archivo ya existe</translation>
    </message>
    <message id="IDS_21498">
        <source>File name too long</source>
        <translation>Nombre de archivo demasiado largo</translation>
    </message>
    <message id="IDS_21499">
        <source>System error %1</source>
        <translation>Error del sistema %1</translation>
    </message>
    <message id="IDS_21420">
        <source>its property %1</source>
        <translation>su propiedad %1</translation>
    </message>
    <message id="IDS_21421">
        <source>property %1 of %2</source>
        <translation>la propiedad %1 de %2</translation>
    </message>
    <message id="IDS_21422">
        <source>its heap id names no allocation</source>
        <translation>su id de montón no nombra ninguna asignación</translation>
    </message>
    <message id="IDS_21423">
        <source>its type is none the format defines</source>
        <translation>su tipo no es ninguno de los que define el formato</translation>
    </message>
    <message id="IDS_21424">
        <source>its bytes are no value of its type</source>
        <translation>sus bytes no son un valor de su tipo</translation>
    </message>
    <message id="IDS_21425">
        <source>another record gives the same property</source>
        <translation>otro registro da la misma propiedad</translation>
    </message>
    <message id="IDS_21426">
        <source>its record stands out of the key order</source>
        <translation>su registro está fuera del orden de claves</translation>
    </message>
    <message id="IDS_21427">
        <source>the property set of its named value %1</source>
        <translation>el conjunto de propiedades de su valor con nombre %1</translation>
    </message>
    <message id="IDS_21428">
        <source>the property set of named value %1 of %2</source>
        <translation>el conjunto de propiedades del valor con nombre %1 de %2</translation>
    </message>
    <message id="IDS_21429">
        <source>its RTF body in full (its stream does not match the sizes its header gives)</source>
        <translation>su cuerpo RTF completo (su flujo no coincide con los tamaños que da su encabezado)</translation>
    </message>
    <message id="IDS_21500">
        <source>No output file was kept.</source>
        <translation>No se conservó ningún archivo de salida.</translation>
    </message>
    <message id="IDS_21501">
        <source>Select the folder to save the log report in:</source>
        <translation>Seleccione la carpeta en la que guardar el informe de registro:</translation>
    </message>
    <message id="IDS_21502">
        <source>The split did not start: a job of several files is saved as a batch file before it starts.</source>
        <translation>La división no se inició: un trabajo de varios archivos se guarda como archivo por lotes antes de empezar.</translation>
    </message>
    <message id="IDS_21503">
        <source>property %1 of %2 (its row in the attachment table gives it otherwise)</source>
        <translation>propiedad %1 de %2 (su fila en la tabla de datos adjuntos la da de otro modo)</translation>
    </message>
    <message id="IDS_21504">
        <source>another record names the same heap allocation</source>
        <translation>otro registro nombra la misma asignación del montón</translation>
    </message>
    <message id="IDS_21520">
        <source>the store refused its folder's items</source>
        <translation>el almacén rechazó los elementos de su carpeta</translation>
    </message>
    <message id="IDS_21521">
        <source>the store refused to create it</source>
        <translation>el almacén se negó a crearlo</translation>
    </message>
    <message id="IDS_21522">
        <source>the store refused its class or flags</source>
        <translation>el almacén rechazó su clase o sus marcas</translation>
    </message>
    <message id="IDS_21523">
        <source>the store refused to save it</source>
        <translation>el almacén se negó a guardarlo</translation>
    </message>
    <message id="IDS_21524">
        <source>the store gave no entry id for it</source>
        <translation>el almacén no devolvió ningún identificador de entrada para el elemento</translation>
    </message>
    <message id="IDS_21525">
        <source>a message it embeds was written incompletely</source>
        <translation>un mensaje incrustado en él se escribió de forma incompleta</translation>
    </message>
    <message id="IDS_21526">
        <source>attachment &quot;%1&quot; holds %2 bytes, more than one value of a PST file holds</source>
        <translation>el archivo adjunto «%1» ocupa %2 bytes, más de lo que cabe en un valor de un archivo PST</translation>
    </message>
    <message id="IDS_21527">
        <source>the store refused property %1</source>
        <translation>el almacén rechazó la propiedad %1</translation>
    </message>
    <message id="IDS_21528">
        <source>the store refused call %1</source>
        <translation>el almacén rechazó la llamada %1</translation>
    </message>
    <message id="IDS_21529">
        <source>the store gave no id for named property %1</source>
        <translation>el almacén no dio ningún identificador para la propiedad con nombre %1</translation>
    </message>
    <message id="IDS_21530">
        <source>the store refused to remove property %1</source>
        <translation>el almacén se negó a quitar la propiedad %1</translation>
    </message>
    <message id="IDS_21531">
        <source>the store refused the recipient list</source>
        <translation>el almacén rechazó la lista de destinatarios</translation>
    </message>
    <message id="IDS_21532">
        <source>the store refused recipient &quot;%1&quot;</source>
        <translation>el almacén rechazó el destinatario «%1»</translation>
    </message>
    <message id="IDS_21533">
        <source>the store refused list member &quot;%1&quot;</source>
        <translation>el almacén rechazó el miembro de la lista «%1»</translation>
    </message>
    <message id="IDS_21534">
        <source>the store refused the attendees</source>
        <translation>el almacén rechazó los asistentes</translation>
    </message>
    <message id="IDS_21535">
        <source>the store refused the update of the recipients</source>
        <translation>el almacén rechazó la actualización de los destinatarios</translation>
    </message>
    <message id="IDS_21536">
        <source>the store refused the list's name</source>
        <translation>el almacén rechazó el nombre de la lista</translation>
    </message>
    <message id="IDS_21537">
        <source>the store refused the RTF body</source>
        <translation>el almacén rechazó el cuerpo RTF</translation>
    </message>
    <message id="IDS_21538">
        <source>the store refused the attachment list</source>
        <translation>el almacén rechazó la lista de archivos adjuntos</translation>
    </message>
    <message id="IDS_21539">
        <source>the store refused the contact picture</source>
        <translation>el almacén rechazó la foto del contacto</translation>
    </message>
    <message id="IDS_21540">
        <source>the store refused attachment &quot;%1&quot;</source>
        <translation>el almacén rechazó el archivo adjunto «%1»</translation>
    </message>
    <message id="IDS_21541">
        <source>the store refused property %1 of attachment &quot;%2&quot;</source>
        <translation>el almacén rechazó la propiedad %1 del archivo adjunto «%2»</translation>
    </message>
    <message id="IDS_21542">
        <source>the store refused to hide attachment &quot;%1&quot;</source>
        <translation>el almacén se negó a ocultar el archivo adjunto «%1»</translation>
    </message>
    <message id="IDS_21543">
        <source>the store refused to save attachment &quot;%1&quot;</source>
        <translation>el almacén se negó a guardar el archivo adjunto «%1»</translation>
    </message>
    <message id="IDS_21544">
        <source>the store refused column %1 of the attachment table</source>
        <translation>el almacén rechazó la columna %1 de la tabla de archivos adjuntos</translation>
    </message>
    <message id="IDS_21545">
        <source>the store refused to open the copy of an embedded message</source>
        <translation>el almacén se negó a abrir la copia de un mensaje incrustado</translation>
    </message>
    <message id="IDS_21546">
        <source>the store refused to attach embedded message &quot;%1&quot;</source>
        <translation>el almacén se negó a adjuntar el mensaje incrustado «%1»</translation>
    </message>
    <message id="IDS_21547">
        <source>the store refused to delete the held copy of an embedded message</source>
        <translation>el almacén se negó a eliminar la copia provisional de un mensaje incrustado</translation>
    </message>
    <message id="IDS_21548">
        <source>the store refused the note's colour</source>
        <translation>el almacén rechazó el color de la nota</translation>
    </message>
    <message id="IDS_21549">
        <source>the store refused the note's position or size</source>
        <translation>el almacén rechazó la posición o el tamaño de la nota</translation>
    </message>
    <message id="IDS_21550">
        <source>%1: not a valid folder name</source>
        <translation>%1: no es un nombre de carpeta válido</translation>
    </message>
    <message id="IDS_21551">
        <source>the sorted block rows could not be read back</source>
        <translation>no se pudieron volver a leer las filas de bloques ordenadas</translation>
    </message>
    <message id="IDS_21552">
        <source>the block copies of the scan could not be read back</source>
        <translation>no se pudieron volver a leer las copias de bloques halladas en el análisis</translation>
    </message>
    <message id="IDS_21553">
        <source>the index's blocks could not be read back from their scratch file</source>
        <translation>no se pudieron volver a leer los bloques del índice desde su archivo temporal</translation>
    </message>
    <message id="IDS_21554">
        <source>The folder %1 could not be created: %2</source>
        <translation>No se pudo crear la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21555">
        <source>The folder %1 could not be opened: %2</source>
        <translation>No se pudo abrir la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21556">
        <source>The folder %1 could not be inspected: %2</source>
        <translation>No se pudo examinar la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21557">
        <source>The folder %1 is not owned by this user: %2</source>
        <translation>La carpeta %1 no pertenece a este usuario: %2</translation>
    </message>
    <message id="IDS_21558">
        <source>The folder %1 could not be made private: %2</source>
        <translation>No se pudo hacer privada la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21559">
        <source>a write error</source>
        <translation>un error de escritura</translation>
    </message>
    <message id="IDS_21560">
        <source>its RTF body as stored (its stream fails its own checksum)</source>
        <translation>su cuerpo RTF tal como está guardado (su flujo no supera su propia suma de comprobación)</translation>
    </message>
    <message id="IDS_21561">
        <source>its subnode id names no subnode a value is kept in</source>
        <translation>su id de subnodo no nombra ningún subnodo en el que se guarde un valor</translation>
    </message>
    <message id="IDS_21562">
        <source>another record names the same subnode</source>
        <translation>otro registro nombra el mismo subnodo</translation>
    </message>
    <message id="IDS_21570">
        <source>the name of its named value %1 (the name map's two copies of it disagree)</source>
        <translation>el nombre de su valor con nombre %1 (las dos copias del mapa de nombres no coinciden)</translation>
    </message>
    <message id="IDS_21571">
        <source>the name of named value %1 of %2 (the name map's two copies of it disagree)</source>
        <translation>el nombre del valor con nombre %1 de %2 (las dos copias del mapa de nombres no coinciden)</translation>
    </message>
    <message id="IDS_21572">
        <source>Folder written as %1 where its parent's hierarchy table names it %2, in folder %3</source>
        <translation>Carpeta escrita como %1 donde la tabla de jerarquía de su carpeta principal la llama %2, en la carpeta %3</translation>
    </message>
    <message id="IDS_21600">
        <source>the store library's reason %1</source>
        <translation>motivo %1 de la biblioteca de almacenamiento</translation>
    </message>
    <message id="IDS_21601">
        <source>the file ends early</source>
        <translation>el archivo termina antes de tiempo</translation>
    </message>
    <message id="IDS_21602">
        <source>a range past the kept bytes</source>
        <translation>un intervalo más allá de los bytes guardados</translation>
    </message>
    <message id="IDS_21603">
        <source>the system wrote nothing</source>
        <translation>el sistema no escribió nada</translation>
    </message>
    <message id="IDS_21604">
        <source>cannot create %1</source>
        <translation>no se puede crear %1</translation>
    </message>
    <message id="IDS_21605">
        <source>cannot write %1</source>
        <translation>no se puede escribir %1</translation>
    </message>
    <message id="IDS_21606">
        <source>cannot read %1</source>
        <translation>no se puede leer %1</translation>
    </message>
    <message id="IDS_21607">
        <source>cannot size %1</source>
        <translation>no se puede fijar el tamaño de %1</translation>
    </message>
    <message id="IDS_21608">
        <source>cannot sync %1</source>
        <translation>no se puede sincronizar %1 con el disco</translation>
    </message>
    <message id="IDS_21609">
        <source>the file is closed</source>
        <translation>el archivo está cerrado</translation>
    </message>
    <message id="IDS_21610">
        <source>the file would pass the size limit of its layout</source>
        <translation>el archivo superaría el límite de tamaño de su formato</translation>
    </message>
    <message id="IDS_21611">
        <source>a value larger than 4 GB cannot be stored</source>
        <translation>no se puede guardar un valor de más de 4 GB</translation>
    </message>
    <message id="IDS_21612">
        <source>data too large for a two-level block tree</source>
        <translation>datos demasiado grandes para un árbol de bloques de dos niveles</translation>
    </message>
    <message id="IDS_21613">
        <source>a leaf larger than a block</source>
        <translation>una hoja mayor que un bloque</translation>
    </message>
    <message id="IDS_21614">
        <source>block data too large</source>
        <translation>datos de bloque demasiado grandes</translation>
    </message>
    <message id="IDS_21615">
        <source>a placement larger than the write buffer</source>
        <translation>una ubicación mayor que el búfer de escritura</translation>
    </message>
    <message id="IDS_21616">
        <source>an unknown block</source>
        <translation>un bloque desconocido</translation>
    </message>
    <message id="IDS_21617">
        <source>a block past the block index</source>
        <translation>un bloque más allá del índice de bloques</translation>
    </message>
    <message id="IDS_21618">
        <source>a compressed block does not inflate</source>
        <translation>un bloque comprimido no se descomprime</translation>
    </message>
    <message id="IDS_21619">
        <source>a damaged block list</source>
        <translation>una lista de bloques dañada</translation>
    </message>
    <message id="IDS_21620">
        <source>a short block list</source>
        <translation>una lista de bloques incompleta</translation>
    </message>
    <message id="IDS_21621">
        <source>a short internal block</source>
        <translation>un bloque interno incompleto</translation>
    </message>
    <message id="IDS_21622">
        <source>a damaged subnode list</source>
        <translation>una lista de subnodos dañada</translation>
    </message>
    <message id="IDS_21623">
        <source>a short subnode list</source>
        <translation>una lista de subnodos incompleta</translation>
    </message>
    <message id="IDS_21624">
        <source>a short subnode index</source>
        <translation>un índice de subnodos incompleto</translation>
    </message>
    <message id="IDS_21625">
        <source>the kept block records could not be read back</source>
        <translation>no se pudieron volver a leer los registros de bloques guardados</translation>
    </message>
    <message id="IDS_21626">
        <source>the kept block records could not be changed</source>
        <translation>no se pudieron cambiar los registros de bloques guardados</translation>
    </message>
    <message id="IDS_21627">
        <source>the kept message nodes could not be read back</source>
        <translation>no se pudieron volver a leer los nodos de mensajes guardados</translation>
    </message>
    <message id="IDS_21628">
        <source>the kept message nodes could not be changed</source>
        <translation>no se pudieron cambiar los nodos de mensajes guardados</translation>
    </message>
    <message id="IDS_21629">
        <source>the kept table rows could not be read back</source>
        <translation>no se pudieron volver a leer las filas de tabla guardadas</translation>
    </message>
    <message id="IDS_21630">
        <source>a heap page could not be read back</source>
        <translation>no se pudo volver a leer una página del montón</translation>
    </message>
    <message id="IDS_21631">
        <source>the table's row index could not be read back</source>
        <translation>no se pudo volver a leer el índice de filas de la tabla</translation>
    </message>
    <message id="IDS_21632">
        <source>a heap with a damaged first page</source>
        <translation>un montón con la primera página dañada</translation>
    </message>
    <message id="IDS_21633">
        <source>a damaged heap id</source>
        <translation>un identificador de montón dañado</translation>
    </message>
    <message id="IDS_21634">
        <source>a missing subnode</source>
        <translation>un subnodo que falta</translation>
    </message>
    <message id="IDS_21635">
        <source>a damaged value</source>
        <translation>un valor dañado</translation>
    </message>
    <message id="IDS_21636">
        <source>not a property context</source>
        <translation>no es un contexto de propiedades</translation>
    </message>
    <message id="IDS_21637">
        <source>a branch of a property context's B-tree cannot be read</source>
        <translation>no se puede leer una rama del árbol B de un contexto de propiedades</translation>
    </message>
    <message id="IDS_21638">
        <source>not a table context</source>
        <translation>no es un contexto de tabla</translation>
    </message>
    <message id="IDS_21639">
        <source>a table column lies outside the row or does not fit its type</source>
        <translation>una columna de la tabla queda fuera de la fila o no corresponde a su tipo</translation>
    </message>
    <message id="IDS_21640">
        <source>a table with a damaged row index</source>
        <translation>una tabla con el índice de filas dañado</translation>
    </message>
    <message id="IDS_21641">
        <source>a table with empty rows</source>
        <translation>una tabla con filas vacías</translation>
    </message>
    <message id="IDS_21642">
        <source>a table's row index points outside its rows</source>
        <translation>el índice de filas de una tabla apunta fuera de sus filas</translation>
    </message>
    <message id="IDS_21643">
        <source>a table row's id differs from its index entry</source>
        <translation>el identificador de una fila de la tabla difiere de su entrada del índice</translation>
    </message>
    <message id="IDS_21644">
        <source>the value does not match the property's type</source>
        <translation>el valor no corresponde al tipo de la propiedad</translation>
    </message>
    <message id="IDS_21645">
        <source>the message belongs to no store</source>
        <translation>el mensaje no pertenece a ningún almacén</translation>
    </message>
    <message id="IDS_21646">
        <source>the store is closed</source>
        <translation>el almacén está cerrado</translation>
    </message>
    <message id="IDS_21647">
        <source>the store is already closed</source>
        <translation>el almacén ya está cerrado</translation>
    </message>
    <message id="IDS_21648">
        <source>an embedded message is saved with the message that holds it</source>
        <translation>un mensaje incrustado se guarda con el mensaje que lo contiene</translation>
    </message>
    <message id="IDS_21649">
        <source>a folder needs a name</source>
        <translation>una carpeta necesita un nombre</translation>
    </message>
    <message id="IDS_21650">
        <source>a folder of that name already exists</source>
        <translation>ya existe una carpeta con ese nombre</translation>
    </message>
    <message id="IDS_21651">
        <source>the store's own folders cannot be deleted</source>
        <translation>las carpetas propias del almacén no se pueden eliminar</translation>
    </message>
    <message id="IDS_21652">
        <source>no such folder</source>
        <translation>no existe esa carpeta</translation>
    </message>
    <message id="IDS_21653">
        <source>no such parent folder</source>
        <translation>no existe esa carpeta principal</translation>
    </message>
    <message id="IDS_21654">
        <source>a named property needs a name</source>
        <translation>una propiedad con nombre necesita un nombre</translation>
    </message>
    <message id="IDS_21655">
        <source>the store has no named-property ids left</source>
        <translation>al almacén no le quedan identificadores de propiedades con nombre</translation>
    </message>
    <message id="IDS_21656">
        <source>the attachment's data could not be produced</source>
        <translation>no se pudieron obtener los datos del adjunto</translation>
    </message>
    <message id="IDS_21657">
        <source>the message's folder no longer exists</source>
        <translation>la carpeta del mensaje ya no existe</translation>
    </message>
    <message id="IDS_21658">
        <source>the message was deleted</source>
        <translation>el mensaje se eliminó</translation>
    </message>
    <message id="IDS_21659">
        <source>no such message</source>
        <translation>no existe ese mensaje</translation>
    </message>
    <message id="IDS_21660">
        <source>the attachment table names a missing attachment</source>
        <translation>la tabla de adjuntos nombra un adjunto que falta</translation>
    </message>
    <message id="IDS_21661">
        <source>an embedded message's node is missing</source>
        <translation>falta el nodo de un mensaje incrustado</translation>
    </message>
    <message id="IDS_21662">
        <source>File too large</source>
        <translation>Archivo demasiado grande</translation>
    </message>
    <message id="IDS_21681">
        <source>its recipients as its To, Cc and Bcc lists name them</source>
        <translation>sus destinatarios tal como los nombran sus listas Para, CC y CCO</translation>
    </message>
    <message id="IDS_21682">
        <source>the data of %1 at the length its attachment size allows</source>
        <translation>los datos de %1 con la longitud que permite su tamaño de adjunto</translation>
    </message>
    <message id="IDS_21683">
        <source>Item written with a value other than its folder's contents table lists (property %3), in folder %1: %2</source>
        <translation>Elemento escrito con un valor distinto del que enumera la tabla de contenido de su carpeta (propiedad %3), en la carpeta %1: %2</translation>
    </message>
    <message id="IDS_21663">
        <source>its type is not the one its property has</source>
        <translation>su tipo no es el de su propiedad</translation>
    </message>
    <message id="IDS_21664">
        <source>the entry id beside it gives the address otherwise</source>
        <translation>el identificador de entrada a su lado da otra dirección</translation>
    </message>
    <message id="IDS_21690">
        <source>its search key does not give the address type and address beside it</source>
        <translation>su clave de búsqueda no da el tipo de dirección y la dirección que la acompañan</translation>
    </message>
    <message id="IDS_21691">
        <source>it is empty while the address beside it gives one</source>
        <translation>está vacío aunque la dirección que lo acompaña da uno</translation>
    </message>
    <message id="IDS_21692">
        <source>it is empty while the subject gives one</source>
        <translation>está vacío aunque el asunto da uno</translation>
    </message>
    <message id="IDS_21735">
        <source>it is not the subject without its prefix</source>
        <translation>no es el asunto sin su prefijo</translation>
    </message>
    <message id="IDS_21736">
        <source>it is not the address beside it, whose type is SMTP</source>
        <translation>no es la dirección que lo acompaña, cuyo tipo es SMTP</translation>
    </message>
    <message id="IDS_21737">
        <source>its property never takes this value</source>
        <translation>su propiedad nunca toma este valor</translation>
    </message>
    <message id="IDS_21710">
        <source>it is empty while another value of the item gives it</source>
        <translation>está vacío aunque otro valor del elemento lo da</translation>
    </message>
    <message id="IDS_21711">
        <source>it is not the code page of the character set its HTML body names</source>
        <translation>no es la página de códigos del juego de caracteres que nombra su cuerpo HTML</translation>
    </message>
    <message id="IDS_21712">
        <source>another value of the item that repeats it gives it otherwise</source>
        <translation>otro valor del elemento que lo repite lo da de otra forma</translation>
    </message>
    <message id="IDS_21713">
        <source>the item's message class never has it</source>
        <translation>la clase de mensaje del elemento nunca lo tiene</translation>
    </message>
    <message id="IDS_21714">
        <source>its allocation is empty, unlike the item's other empty values</source>
        <translation>su asignación está vacía, a diferencia de los demás valores vacíos del elemento</translation>
    </message>
    <message id="IDS_21715">
        <source>it holds the value of another property of the item</source>
        <translation>contiene el valor de otra propiedad del elemento</translation>
    </message>
    <message id="IDS_21716">
        <source>its language's code page is not the one its RTF body is written in</source>
        <translation>la página de códigos de su idioma no es aquella en la que está escrito su cuerpo RTF</translation>
    </message>
    <message id="IDS_21721">
        <source>the two display names of its recipient differ</source>
        <translation>los dos nombres para mostrar de su destinatario difieren</translation>
    </message>
    <message id="IDS_21722">
        <source>the file's index page at offset %1 gives counts its tree does not have (its entry size, most entries, count or level): what it lists was not read; items may be missing or misplaced</source>
        <translation>la página del índice del archivo en el desplazamiento %1 da recuentos que su árbol no tiene (tamaño de entrada, máximo de entradas, recuento o nivel): lo que enumera no se leyó; pueden faltar elementos o estar mal ubicados</translation>
    </message>
    <message id="IDS_21723">
        <source>its id is no standard property's, and the property beside it, of its type, is missing</source>
        <translation>su identificador no es el de ninguna propiedad estándar, y falta la propiedad contigua, de su tipo</translation>
    </message>
    <message id="IDS_21724">
        <source>its bytes are not the size its property always has</source>
        <translation>sus bytes no tienen el tamaño que su propiedad tiene siempre</translation>
    </message>
    <message id="IDS_21730">
        <source>it is gone while another value of the item gives it</source>
        <translation>falta, aunque otro valor del elemento lo indica</translation>
    </message>
    <message id="IDS_21693">
        <source>the value kept in subnode %1, which none of its records names</source>
        <translation>el valor guardado en el subnodo %1, que ninguno de sus registros nombra</translation>
    </message>
    <message id="IDS_21694">
        <source>the value kept in subnode %1 of %2, which none of its records names</source>
        <translation>el valor guardado en el subnodo %1 de %2, que ninguno de sus registros nombra</translation>
    </message>
    <message id="IDS_21700">
        <source>Items whose blocks the block index disputes</source>
        <translation>Elementos cuyos bloques discute el índice de bloques</translation>
    </message>
    <message id="IDS_21701">
        <source>Block %1 is stored as %2 bytes where the block index gives %3: what names it was read as stored</source>
        <translation>El bloque %1 está guardado con %2 bytes donde el índice de bloques indica %3: lo que lo nombra se leyó tal como está guardado</translation>
    </message>
    <message id="IDS_21702">
        <source>Block %1 is named %2 times where the block index allows %3: which of the items naming it is damaged cannot be told</source>
        <translation>El bloque %1 se nombra %2 veces donde el índice de bloques permite %3: no se puede saber cuál de los elementos que lo nombran está dañado</translation>
    </message>
    <message id="IDS_21703">
        <source>Item naming it, in folder %1</source>
        <translation>Elemento que lo nombra, en la carpeta %1</translation>
    </message>
    <message id="IDS_21704">
        <source>the file's index names page %3 at offset %1, where page %2 lies, an older or another page: what it lists was not read; items may be missing or misplaced</source>
        <translation>el índice del archivo nombra la página %3 en el desplazamiento %1, donde está la página %2, una página más antigua u otra: lo que enumera no se leyó; pueden faltar elementos o estar mal ubicados</translation>
    </message>
    <message id="IDS_21725">
        <source>the values of %1 in full (they add up to less than its attachment size)</source>
        <translation>los valores de %1 completos (suman menos que su tamaño de adjunto)</translation>
    </message>
    <message id="IDS_21740">
        <source>Folder whose own data could not be read, written from an older copy of it: %1</source>
        <translation>Carpeta cuyos propios datos no se pudieron leer, escrita a partir de una copia anterior: %1</translation>
    </message>
</context>
</TS>
