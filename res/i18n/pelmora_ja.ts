<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>Pelmora</name>
    <message id="IDS_100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいか確認してください。</translation>
    </message>
    <message id="IDS_102">
        <source>Stop Process</source>
        <translation>処理の停止</translation>
    </message>
    <message id="IDS_103">
        <source>Index</source>
        <translation>番号</translation>
    </message>
    <message id="IDS_104">
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message id="IDS_105">
        <source>File Path</source>
        <translation>ファイルのパス</translation>
    </message>
    <message id="IDS_106">
        <source>Start Date</source>
        <translation>開始日</translation>
    </message>
    <message id="IDS_107">
        <source>Apply Upto File Index</source>
        <translation>番号まで適用</translation>
    </message>
    <message id="IDS_108">
        <source>End Date</source>
        <translation>終了日</translation>
    </message>
    <message id="IDS_109">
        <source>Apply Upto File Index</source>
        <translation>番号まで適用</translation>
    </message>
    <message id="IDS_110">
        <source>Destination Path</source>
        <translation>保存先のパス</translation>
    </message>
    <message id="IDS_111">
        <source>Apply Upto File Index</source>
        <translation>番号まで適用</translation>
    </message>
    <message id="IDS_112">
        <source>Click on size and/or destination path column and change value. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>サイズ列または保存先の列をクリックして値を変更します。同じ条件を複数のファイルに適用するには、「番号まで適用」でファイル番号を選択します。</translation>
    </message>
    <message id="IDS_113">
        <source>Batch Files (*.DAT)|*.DAT||</source>
        <translation>バッチ ファイル (*.DAT)|*.DAT||</translation>
    </message>
    <message id="IDS_114">
        <source>Batch File (*.DAT)|*.DAT|Input File (*.TXT)|*.TXT||</source>
        <translation>バッチ ファイル (*.DAT)|*.DAT|入力ファイル (*.TXT)|*.TXT||</translation>
    </message>
    <message id="IDS_115">
        <source>Select a valid destination path.</source>
        <translation>有効な保存先を選択してください。</translation>
    </message>
    <message id="IDS_116">
        <source>Split Size (GB)</source>
        <translation>分割サイズ (GB)</translation>
    </message>
    <message id="IDS_117">
        <source>Apply Upto File Index</source>
        <translation>番号まで適用</translation>
    </message>
    <message id="IDS_118">
        <source>Adding file : %1.</source>
        <translation>ファイルを追加しています: %1。</translation>
    </message>
    <message id="IDS_119">
        <source>Do you want to exit?</source>
        <translation>終了しますか?</translation>
    </message>
    <message id="IDS_120">
        <source>Select Destination:</source>
        <translation>保存先の選択:</translation>
    </message>
    <message id="IDS_121">
        <source>Change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table. Same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>表のセルをクリックすると「開始日」「終了日」「保存先のパス」を変更できます。同じ条件を複数のファイルに適用するには、「番号まで適用」でファイル番号を選択します。</translation>
    </message>
    <message id="IDS_122">
        <source>Invalid batch file. Select a valid batch file.</source>
        <translation>バッチ ファイルが無効です。有効なバッチ ファイルを選択してください。</translation>
    </message>
    <message id="IDS_123">
        <source>Error opening batch file.</source>
        <translation>バッチ ファイルを開けませんでした。</translation>
    </message>
    <message id="IDS_124">
        <source>Another instance of this application is already running.</source>
        <translation>このアプリケーションの別のインスタンスがすでに実行されています。</translation>
    </message>
    <message id="IDS_126">
        <source>Select source PST.</source>
        <translation>元の PST ファイルを選択してください。</translation>
    </message>
    <message id="IDS_127">
        <source>Select single PST file.</source>
        <translation>PST ファイルを 1 つだけ選択してください。</translation>
    </message>
    <message id="IDS_128">
        <source>Select number of months between 1 to 204.</source>
        <translation>月数は 1 から 204 の範囲で選択してください。</translation>
    </message>
    <message id="IDS_130">
        <source>Log Report Saved</source>
        <translation>ログ レポートを保存しました</translation>
    </message>
    <message id="IDS_131">
        <source>MS Oulook is already open. Please close MS Outlook to run this application.</source>
        <translation>MS Outlook がすでに開いています。このアプリケーションを実行するには MS Outlook を閉じてください。</translation>
    </message>
    <message id="IDS_132">
        <source>Error opening file.</source>
        <translation>ファイルを開けませんでした。</translation>
    </message>
    <message id="IDS_133">
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message id="IDS_134">
        <source>Wait while software analyses selected file...</source>
        <translation>選択したファイルを解析しています。しばらくお待ちください...</translation>
    </message>
    <message id="IDS_136">
        <source>Software needs to restart to update configuration.
Select the PST files again after the software restarts.</source>
        <translation>構成を更新するためにソフトウェアを再起動する必要があります。
再起動後に PST ファイルをもう一度選択してください。</translation>
    </message>
    <message id="IDS_137">
        <source>Batch File</source>
        <translation>バッチ ファイル</translation>
    </message>
    <message id="IDS_138">
        <source>Status :</source>
        <translation>状態:</translation>
    </message>
    <message id="IDS_139">
        <source>Install MS Outlook to proceed further.</source>
        <translation>続行するには MS Outlook をインストールしてください。</translation>
    </message>
    <message id="IDS_140">
        <source>Scanning file %1...</source>
        <translation>ファイル %1 をスキャンしています...</translation>
    </message>
    <message id="IDS_141">
        <source>Style</source>
        <translation>スタイル</translation>
    </message>
    <message id="IDS_142">
        <source>Not a valid PST file.</source>
        <translation>有効な PST ファイルではありません。</translation>
    </message>
    <message id="IDS_144">
        <source>Source File</source>
        <translation>元のファイル</translation>
    </message>
    <message id="IDS_145">
        <source>Splitted File</source>
        <translation>分割後のファイル</translation>
    </message>
    <message id="IDS_146">
        <source>Splitting PST file %1...</source>
        <translation>PST ファイル %1 を分割しています...</translation>
    </message>
    <message id="IDS_147">
        <source>Getting folder list...</source>
        <translation>フォルダーの一覧を取得しています...</translation>
    </message>
    <message id="IDS_148">
        <source>Getting email id list...</source>
        <translation>メール アドレスの一覧を取得しています...</translation>
    </message>
    <message id="IDS_150">
        <source>Total Items</source>
        <translation>アイテムの合計</translation>
    </message>
    <message id="IDS_151">
        <source>Splitted Items</source>
        <translation>分割されたアイテム</translation>
    </message>
    <message id="IDS_152">
        <source>Total Contacts</source>
        <translation>連絡先の合計</translation>
    </message>
    <message id="IDS_153">
        <source>Total Distribution List</source>
        <translation>配布リストの合計</translation>
    </message>
    <message id="IDS_154">
        <source>Total Mails</source>
        <translation>メールの合計</translation>
    </message>
    <message id="IDS_155">
        <source>Total Notes</source>
        <translation>メモの合計</translation>
    </message>
    <message id="IDS_156">
        <source>Total Journals</source>
        <translation>履歴の合計</translation>
    </message>
    <message id="IDS_157">
        <source>Total Distribution Lists</source>
        <translation>配布リストの合計</translation>
    </message>
    <message id="IDS_158">
        <source>Total Contacts</source>
        <translation>連絡先の合計</translation>
    </message>
    <message id="IDS_159">
        <source>Total Calendar Items</source>
        <translation>予定表アイテムの合計</translation>
    </message>
    <message id="IDS_160">
        <source>Set split size less than the PST size.</source>
        <translation>分割サイズは PST ファイルのサイズより小さくしてください。</translation>
    </message>
    <message id="IDS_161">
        <source>Select split option.</source>
        <translation>分割オプションを選択してください。</translation>
    </message>
    <message id="IDS_162">
        <source>Select email ids for splitting.</source>
        <translation>分割するメール アドレスを選択してください。</translation>
    </message>
    <message id="IDS_163">
        <source>Splitting completed.</source>
        <translation>分割が完了しました。</translation>
    </message>
    <message id="IDS_164">
        <source>Select a folder to split PST.</source>
        <translation>分割する PST のフォルダーを選択してください。</translation>
    </message>
    <message id="IDS_165">
        <source>Do you want to stop the current process?

This process cannot be resumed from current state and has to be restarted.</source>
        <translation>現在の処理を停止しますか?

この処理は途中から再開できないため、最初からやり直す必要があります。</translation>
    </message>
    <message id="IDS_167">
        <source>No log available to save.</source>
        <translation>保存できるログがありません。</translation>
    </message>
    <message id="IDS_168">
        <source>Collecting Mailbox Objects...</source>
        <translation>メールボックスのオブジェクトを収集しています...</translation>
    </message>
    <message id="IDS_177">
        <source>Split size</source>
        <translation>分割サイズ</translation>
    </message>
    <message id="IDS_179">
        <source>Split Complete</source>
        <translation>分割完了</translation>
    </message>
    <message id="IDS_181">
        <source>Select Mail Id</source>
        <translation>メール アドレスの選択</translation>
    </message>
    <message id="IDS_184">
        <source>Split PST</source>
        <translation>PST の分割</translation>
    </message>
    <message id="IDS_186">
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message id="IDS_188">
        <source>Select PST</source>
        <translation>PST の選択</translation>
    </message>
    <message id="IDS_190">
        <source>File Exists</source>
        <translation>ファイルが存在します</translation>
    </message>
    <message id="IDS_192">
        <source>Select Destination</source>
        <translation>保存先の選択</translation>
    </message>
    <message id="IDS_229">
        <source>Total Tasks</source>
        <translation>タスクの合計</translation>
    </message>
    <message id="IDS_238">
        <source>Log Report</source>
        <translation>ログ レポート</translation>
    </message>
    <message id="IDS_240">
        <source>Log Location</source>
        <translation>ログの保存場所</translation>
    </message>
    <message id="IDS_243">
        <source>Adding folder %1...</source>
        <translation>フォルダー %1 を追加しています...</translation>
    </message>
    <message id="IDS_283">
        <source>A new update %1 is available. Click Next to proceed further.</source>
        <translation>新しい更新プログラム %1 を利用できます。続行するには [次へ] をクリックしてください。</translation>
    </message>
    <message id="IDS_284">
        <source>Application has all latest updates. Click Cancel to close window.</source>
        <translation>アプリケーションは最新の状態です。[キャンセル] をクリックしてウィンドウを閉じてください。</translation>
    </message>
    <message id="IDS_285">
        <source>This application is updated.</source>
        <translation>このアプリケーションは更新されました。</translation>
    </message>
    <message id="IDS_286">
        <source>Connection to server could not be established. Please try later.</source>
        <translation>サーバーに接続できませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message id="IDS_288">
        <source>This process can not be resumed from the current stage.

Do you want to abort the current process?</source>
        <translation>この処理は現在の段階から再開できません。

処理を中止しますか?</translation>
    </message>
    <message id="IDS_292">
        <source>Application has all latest updates.</source>
        <translation>アプリケーションは最新の状態です。</translation>
    </message>
    <message id="IDS_440">
        <source>Select a PST file to proceed.</source>
        <translation>続行するには PST ファイルを選択してください。</translation>
    </message>
    <message id="IDS_441">
        <source>Process involves scanning of the selected file.
Do you want to proceed with the selected file?</source>
        <translation>この処理では選択したファイルをスキャンします。
選択したファイルで続行しますか?</translation>
    </message>
    <message id="IDS_443">
        <source>Select Mail IDs:</source>
        <translation>メール アドレスの選択:</translation>
    </message>
    <message id="IDS_444">
        <source>Select Folders:</source>
        <translation>フォルダーの選択:</translation>
    </message>
    <message id="IDS_445">
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message id="IDS_446">
        <source>Modification Date</source>
        <translation>更新日時</translation>
    </message>
    <message id="IDS_447">
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message id="IDS_462">
        <source>Invalid option</source>
        <translation>無効なオプション</translation>
    </message>
    <message id="IDS_468">
        <source>Following files already exist.</source>
        <translation>次のファイルは既に存在します。</translation>
    </message>
    <message id="IDS_471">
        <source>Select split size less than file size for following files.</source>
        <translation>次のファイルでは、ファイル サイズより小さい分割サイズを選択してください。</translation>
    </message>
    <message id="IDS_476">
        <source>Process aborted by user.</source>
        <translation>ユーザーによって処理が中止されました。</translation>
    </message>
    <message id="IDS_477">
        <source>Select start date smaller than end date.</source>
        <translation>開始日は終了日より前の日付を選択してください。</translation>
    </message>
    <message id="IDS_478">
        <source>Select start date smaller than end date for following files.</source>
        <translation>次のファイルでは、開始日に終了日より前の日付を選択してください。</translation>
    </message>
    <message id="IDS_479">
        <source>Log Report has been saved:
%1</source>
        <translation>ログ レポートを保存しました:
%1</translation>
    </message>
    <message id="IDS_480">
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message id="IDS_481">
        <source>No items match your search.</source>
        <translation>検索条件に一致するアイテムはありません。</translation>
    </message>
    <message id="IDS_482">
        <source>Mail IDs</source>
        <translation>メール アドレス</translation>
    </message>
    <message id="IDS_483">
        <source>This action will clear currently added PST files.
Do you still want to proceed?</source>
        <translation>追加済みの PST ファイルがクリアされます。
続行しますか?</translation>
    </message>
    <message id="IDS_484">
        <source>You can split PST files 'By Date' only, using selected batch file.</source>
        <translation>選択したバッチ ファイルでは、PST ファイルを「日付で分割」することしかできません。</translation>
    </message>
    <message id="IDS_485">
        <source>You can split PST files 'By Size' only, using selected batch file.</source>
        <translation>選択したバッチ ファイルでは、PST ファイルを「サイズで分割」することしかできません。</translation>
    </message>
    <message id="IDS_486">
        <source>Error Accessing Outlook.</source>
        <translation>Outlook にアクセスできません。</translation>
    </message>
    <message id="IDS_487">
        <source>Splitting of following PST files failed. Ensure the files are valid PST files.</source>
        <translation>次の PST ファイルを分割できませんでした。有効な PST ファイルか確認してください。</translation>
    </message>
    <message id="IDS_488">
        <source>Select date 1 Jan 2000 or above. </source>
        <translation>2000 年 1 月 1 日以降の日付を選択してください。</translation>
    </message>
    <message id="IDS_489">
        <source>Batch file created successfully.</source>
        <translation>バッチ ファイルを作成しました。</translation>
    </message>
    <message id="IDS_490">
        <source>Split</source>
        <translation>分割</translation>
    </message>
    <message id="IDS_491">
        <source>Processing %1 of %2...</source>
        <translation>%1 / %2 を処理しています...</translation>
    </message>
    <message id="IDS_496">
        <source>Date Range:</source>
        <translation>期間:</translation>
    </message>
    <message id="IDS_498">
        <source>Specify Size:</source>
        <translation>サイズの指定:</translation>
    </message>
    <message id="IDS_500">
        <source>Select Folder</source>
        <translation>フォルダーの選択</translation>
    </message>
    <message id="IDS_502">
        <source>PST File (*.PST)|*.PST||</source>
        <translation>PST ファイル (*.PST)|*.PST||</translation>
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
        <translation>分割を開始するにはサイズを選択してください。</translation>
    </message>
    <message id="IDS_514">
        <source>This will clear all current selections, do you wish to continue?</source>
        <translation>現在の選択内容はすべてクリアされます。続行しますか?</translation>
    </message>
    <message id="IDS_518">
        <source>Updates downloaded successfully</source>
        <translation>更新プログラムをダウンロードしました</translation>
    </message>
    <message id="IDS_521">
        <source>Click Finish button to install the downloaded updates</source>
        <translation>[完了] をクリックすると、ダウンロードした更新プログラムがインストールされます</translation>
    </message>
    <message id="IDS_522">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="IDS_524">
        <source>By Date</source>
        <translation>日付で分割</translation>
    </message>
    <message id="IDS_525">
        <source>By Size</source>
        <translation>サイズで分割</translation>
    </message>
    <message id="IDS_526">
        <source>By Mail ID</source>
        <translation>メール アドレスで分割</translation>
    </message>
    <message id="IDS_527">
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message id="IDS_528">
        <source>Add PST</source>
        <translation>PST の追加</translation>
    </message>
    <message id="IDS_529">
        <source>Find PST</source>
        <translation>PST の検索</translation>
    </message>
    <message id="IDS_530">
        <source>Select Batch File</source>
        <translation>バッチ ファイルの選択</translation>
    </message>
    <message id="IDS_531">
        <source>Create Batch File</source>
        <translation>バッチ ファイルの作成</translation>
    </message>
    <message id="IDS_532">
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message id="IDS_533">
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message id="IDS_534">
        <source>Log Report</source>
        <translation>ログ レポート</translation>
    </message>
    <message id="IDS_538">
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message id="IDS_539">
        <source>Help Topics</source>
        <translation>ヘルプ トピック</translation>
    </message>
    <message id="IDS_540">
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message id="IDS_541">
        <source>Knowledgebase</source>
        <translation>技術情報</translation>
    </message>
    <message id="IDS_543">
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message id="IDS_544">
        <source>Update Wizard</source>
        <translation>更新ウィザード</translation>
    </message>
    <message id="IDS_547">
        <source>Une autre instance de cette application est déjà en cours d'exécution.</source>
        <translation>Une autre instance de cette application est déjà en cours d'exécution.</translation>
    </message>
    <message id="IDS_548">
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message id="IDS_549">
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message id="IDS_550">
        <source>Ein anderer Vorgang dieser Anwendung läuft bereits.</source>
        <translation>Ein anderer Vorgang dieser Anwendung läuft bereits.</translation>
    </message>
    <message id="IDS_551">
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message id="IDS_552">
        <source>Change Language</source>
        <translation>言語の変更</translation>
    </message>
    <message id="IDS_553">
        <source>Style</source>
        <translation>スタイル</translation>
    </message>
    <message id="IDS_554">
        <source>Modify Visual Style</source>
        <translation>表示スタイルの変更</translation>
    </message>
    <message id="IDS_555">
        <source>Choose one of the following themes:
Office 2016 Colorful, Office 2016 White</source>
        <translation>次のテーマから選択してください:
Office 2016 カラフル、Office 2016 ホワイト</translation>
    </message>
    <message id="IDS_556">
        <source>Select &amp;&amp; Split</source>
        <translation>選択して分割</translation>
    </message>
    <message id="IDS_557">
        <source>Select split size :</source>
        <translation>分割サイズの選択:</translation>
    </message>
    <message id="IDS_558">
        <source>month(s)</source>
        <translation>か月</translation>
    </message>
    <message id="IDS_559">
        <source>Between</source>
        <translation>期間</translation>
    </message>
    <message id="IDS_560">
        <source>and</source>
        <translation>～</translation>
    </message>
    <message id="IDS_561">
        <source>Select PST Files to Split :</source>
        <translation>分割する PST ファイルの選択:</translation>
    </message>
    <message id="IDS_564">
        <source>Splitting Option :</source>
        <translation>分割オプション:</translation>
    </message>
    <message id="IDS_566">
        <source>In last</source>
        <translation>過去</translation>
    </message>
    <message id="IDS_568">
        <source>Select :</source>
        <translation>選択:</translation>
    </message>
    <message id="IDS_569">
        <source>Customize Split Options :</source>
        <translation>分割オプションのカスタマイズ:</translation>
    </message>
    <message id="IDS_570">
        <source>You can change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective cell of the table.If multiple files have same criteria then same criteria can be applied by selecting the index number of files in 'Apply Upto File Index'.</source>
        <translation>表のセルをクリックすると「開始日」「終了日」「保存先のパス」を変更できます。複数のファイルに同じ条件を使う場合は、「番号まで適用」でファイル番号を選択します。</translation>
    </message>
    <message id="IDS_571">
        <source>Select PST Files to Split :</source>
        <translation>分割する PST ファイルの選択:</translation>
    </message>
    <message id="IDS_572">
        <source>Choose Destination :</source>
        <translation>保存先:</translation>
    </message>
    <message id="IDS_573">
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message id="IDS_574">
        <source>Select Splitting Option :</source>
        <translation>分割オプションの選択:</translation>
    </message>
    <message id="IDS_575">
        <source>Splitting 'By Mail ID' and 'Select &amp;&amp; Split' options are available for splitting of single PST only.</source>
        <translation>「メール アドレスで分割」と「選択して分割」は、PST ファイルを 1 つだけ分割する場合に使用できます。</translation>
    </message>
    <message id="IDS_576">
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message id="IDS_577">
        <source>Unselect All</source>
        <translation>すべて選択解除</translation>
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
        <translation>選択したファイルを解析しています。しばらくお待ちください...</translation>
    </message>
    <message id="IDS_581">
        <source>Drop PST files here, or click to add them</source>
        <translation>ここに PST ファイルをドロップするか、クリックして追加します</translation>
    </message>
    <message id="IDS_21000">
        <source>Save Batch File</source>
        <translation>バッチ ファイルの保存</translation>
    </message>
    <message id="IDS_21001">
        <source>Select destination path to save batch file.</source>
        <translation>バッチ ファイルの保存先を選択してください。</translation>
    </message>
    <message id="IDS_21002">
        <source>All your selected preferences and log for current operation will be saved as a batch file.</source>
        <translation>この操作で選択した設定はすべてバッチ ファイルとして保存されます。</translation>
    </message>
    <message id="IDS_21003">
        <source>What is batch file?</source>
        <translation>バッチ ファイルとは</translation>
    </message>
    <message id="IDS_21004">
        <source>Select batch file to split pst files.</source>
        <translation>PST ファイルの分割に使うバッチ ファイルを選択してください。</translation>
    </message>
    <message id="IDS_21005">
        <source>To select user created batch file, change 'Files of Type' to 'Input File ( TXT )' in 'Open dialog.'</source>
        <translation>手動で作成したバッチ ファイルを選択するには、[開く] ダイアログでファイルの種類を「入力ファイル (TXT)」に変更してください。</translation>
    </message>
    <message id="IDS_21006">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_21007">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="IDS_21008">
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message id="IDS_21009">
        <source>Only the first %1 records of the batch file were read. Record %2 is not valid; it and the records after it were left out.</source>
        <translation>バッチ ファイルは最初の %1 件のレコードだけを読み込みました。レコード %2 が無効なため、それ以降のレコードは読み込まれていません。</translation>
    </message>
    <message id="IDS_21010">
        <source>The language files for %1 could not be loaded. The interface stays in the current language.</source>
        <translation>%1 の言語ファイルを読み込めませんでした。現在の言語のまま表示します。</translation>
    </message>
    <message id="IDS_21011">
        <source>The batch file %1 could not be written.

%2</source>
        <translation>バッチ ファイル %1 を書き込めませんでした。

%2</translation>
    </message>
    <message id="IDS_21012">
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message id="IDS_21013">
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message id="IDS_21014">
        <source>Contents</source>
        <translation>目次</translation>
    </message>
    <message id="IDS_21015">
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message id="IDS_21016">
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message id="IDS_21017">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="IDS_21018">
        <source>Stopping the current process...</source>
        <translation>現在の処理を停止しています...</translation>
    </message>
    <message id="IDS_21020">
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message id="IDS_21021">
        <source>Product Information</source>
        <translation>製品情報</translation>
    </message>
    <message id="IDS_21022">
        <source>Edition :</source>
        <translation>エディション:</translation>
    </message>
    <message id="IDS_21023">
        <source>Version :</source>
        <translation>バージョン:</translation>
    </message>
    <message id="IDS_21024">
        <source>System Information</source>
        <translation>システム情報</translation>
    </message>
    <message id="IDS_21025">
        <source>O. S. :</source>
        <translation>OS:</translation>
    </message>
    <message id="IDS_21026">
        <source>Contact Support</source>
        <translation>サポートへのお問い合わせ</translation>
    </message>
    <message id="IDS_21027">
        <source>View User License</source>
        <translation>使用許諾契約を表示</translation>
    </message>
    <message id="IDS_21028">
        <source>Computer :</source>
        <translation>コンピューター:</translation>
    </message>
    <message id="IDS_21029">
        <source>User License</source>
        <translation>使用許諾契約</translation>
    </message>
    <message id="IDS_21130">
        <source>The file does not begin with the marker of a batch file.</source>
        <translation>ファイルの先頭にバッチ ファイルの識別子がありません。</translation>
    </message>
    <message id="IDS_21131">
        <source>Record %1 is cut short: the file ends inside it.</source>
        <translation>レコード %1 が途中で切れています。ファイルがその途中で終わっています。</translation>
    </message>
    <message id="IDS_21132">
        <source>The file says it holds %3 records, which it cannot hold.</source>
        <translation>ファイルには %3 件のレコードがあると記録されていますが、その数を含むことはできません。</translation>
    </message>
    <message id="IDS_21133">
        <source>Record %1, %2: the path holds a NUL character.</source>
        <translation>レコード %1、%2: パスに NUL 文字が含まれています。</translation>
    </message>
    <message id="IDS_21134">
        <source>Record %1, %2: the folder &quot;%3&quot; does not exist or cannot be entered.</source>
        <translation>レコード %1、%2: フォルダー「%3」が存在しないか、開けません。</translation>
    </message>
    <message id="IDS_21135">
        <source>The file is too large to be a batch file.</source>
        <translation>ファイルが大きすぎるため、バッチ ファイルではありません。</translation>
    </message>
    <message id="IDS_21136">
        <source>Record %1, %2: &quot;%3&quot; is not a whole number of GB.</source>
        <translation>レコード %1、%2: 「%3」は GB 単位の整数ではありません。</translation>
    </message>
    <message id="IDS_21137">
        <source>Record %1, %2: %3 GB is not one of the sizes 1, 2, 5, 7 and 10 GB.</source>
        <translation>レコード %1、%2: %3 GB は、使用できるサイズ (1、2、5、7、10 GB) ではありません。</translation>
    </message>
    <message id="IDS_21138">
        <source>Record %1, %2: &quot;%3&quot; is not a date written MM/DD/YYYY.</source>
        <translation>レコード %1、%2: 「%3」は MM/DD/YYYY 形式の日付ではありません。</translation>
    </message>
    <message id="IDS_21139">
        <source>Record %1, %2: &quot;%3&quot; does not end in .pst.</source>
        <translation>レコード %1、%2: 「%3」の末尾が .pst ではありません。</translation>
    </message>
    <message id="IDS_21140">
        <source>Record %1, %2: missing, or not ended by ';'.</source>
        <translation>レコード %1、%2: ないか、「;」で終わっていません。</translation>
    </message>
    <message id="IDS_21141">
        <source>Record %1, %2: empty.</source>
        <translation>レコード %1、%2: 空です。</translation>
    </message>
    <message id="IDS_21142">
        <source>The file holds no record. Each field of a record ends with ';'.</source>
        <translation>ファイルにレコードがありません。レコードの各フィールドは「;」で終わります。</translation>
    </message>
    <message id="IDS_21143">
        <source>%3 could not be read.</source>
        <translation>%3 を読み取れませんでした。</translation>
    </message>
    <message id="IDS_21145">
        <source>source path</source>
        <translation>ソース パス</translation>
    </message>
    <message id="IDS_21146">
        <source>destination folder</source>
        <translation>保存先フォルダー</translation>
    </message>
    <message id="IDS_21147">
        <source>split size</source>
        <translation>分割サイズ</translation>
    </message>
    <message id="IDS_21148">
        <source>start date</source>
        <translation>開始日</translation>
    </message>
    <message id="IDS_21149">
        <source>end date</source>
        <translation>終了日</translation>
    </message>
    <message id="IDS_21150">
        <source>Splitting of the following PST files failed, each for the reason given beside it.</source>
        <translation>次の PST ファイルを分割できませんでした。各ファイルの理由は横に示されています。</translation>
    </message>
    <message id="IDS_21151">
        <source>Reason</source>
        <translation>理由</translation>
    </message>
    <message id="IDS_21152">
        <source>Root Item</source>
        <translation>ルート アイテム</translation>
    </message>
    <message id="IDS_21153">
        <source>No PST file that is not listed yet was found in %1 or its subfolders.</source>
        <translation>%1 とそのサブフォルダーに、まだ一覧にない PST ファイルは見つかりませんでした。</translation>
    </message>
    <message id="IDS_21154">
        <source>No web address is set for &quot;%1&quot; in the settings of this installation.</source>
        <translation>このインストールの設定には、「%1」の Web アドレスが設定されていません。</translation>
    </message>
    <message id="IDS_21155">
        <source>The address set for &quot;%1&quot; is not a web address, so it is not opened:
%2</source>
        <translation>「%1」に設定されたアドレスは Web アドレスではないため、開きません:
%2</translation>
    </message>
    <message id="IDS_21156">
        <source>The folder for temporary files could not be made under %1:
%2</source>
        <translation>%1 の下に一時ファイル用のフォルダーを作成できませんでした:
%2</translation>
    </message>
    <message id="IDS_21157">
        <source>These records of the batch file name no file that can be split: they are not listed and are left out of the job, each for the reason given beside it.</source>
        <translation>バッチ ファイルの次のレコードは分割できるファイルを示していません。一覧には表示されず、ジョブから除外されます。理由はそれぞれの横に示します。</translation>
    </message>
    <message id="IDS_21158">
        <source>The file does not exist.</source>
        <translation>ファイルが存在しません。</translation>
    </message>
    <message id="IDS_21159">
        <source>No item of the file lies within the dates chosen. The output %1 holds no item.</source>
        <translation>選択した日付の範囲内にあるアイテムはファイルにありません。出力 %1 にはアイテムがありません。</translation>
    </message>
    <message id="IDS_21160">
        <source>Only the first record of the batch file was read. Record %1 is not valid; it and the records after it were left out.</source>
        <translation>バッチ ファイルは最初の 1 件のレコードだけを読み込みました。レコード %1 が無効なため、それ以降のレコードは読み込まれていません。</translation>
    </message>
    <message id="IDS_21161">
        <source>Splitting of the following PST files failed, or found no item within the dates chosen, each for the reason given beside it.</source>
        <translation>次の PST ファイルは分割できなかったか、選択した日付の範囲内にアイテムがありませんでした。各ファイルの理由は横に示されています。</translation>
    </message>
    <message id="IDS_21200">
        <source>Error reading file.</source>
        <translation>ファイルの読み取り中にエラーが発生しました。</translation>
    </message>
    <message id="IDS_21201">
        <source>The scan index could not be created in %1.</source>
        <translation>%1 にスキャン インデックスを作成できませんでした。</translation>
    </message>
    <message id="IDS_21202">
        <source>The scan index could not be written: %1</source>
        <translation>スキャン インデックスを書き込めませんでした: %1</translation>
    </message>
    <message id="IDS_21203">
        <source>The scan index could not be closed: %1</source>
        <translation>スキャン インデックスを閉じられませんでした: %1</translation>
    </message>
    <message id="IDS_21204">
        <source>The scan index could not be opened: %1</source>
        <translation>スキャン インデックスを開けませんでした: %1</translation>
    </message>
    <message id="IDS_21205">
        <source>The scan index could not be read: %1</source>
        <translation>スキャン インデックスを読み取れませんでした: %1</translation>
    </message>
    <message id="IDS_21206">
        <source>There is no scan index of %1.</source>
        <translation>%1 のスキャン インデックスがありません。</translation>
    </message>
    <message id="IDS_21207">
        <source>The split did not complete: %1.</source>
        <translation>分割を完了できませんでした: %1。</translation>
    </message>
    <message id="IDS_21208">
        <source>Split incomplete</source>
        <translation>分割は未完了</translation>
    </message>
    <message id="IDS_21209">
        <source>Unreadable Items</source>
        <translation>読み取れないアイテム</translation>
    </message>
    <message id="IDS_21210">
        <source>Items Without Destination Folder</source>
        <translation>保存先フォルダーのないアイテム</translation>
    </message>
    <message id="IDS_21211">
        <source>Cannot create the job folder %1</source>
        <translation>ジョブ フォルダー %1 を作成できません</translation>
    </message>
    <message id="IDS_21212">
        <source>Item not written: %1</source>
        <translation>書き込まれなかったアイテム: %1</translation>
    </message>
    <message id="IDS_21213">
        <source>Item written incompletely: %1</source>
        <translation>一部だけ書き込まれたアイテム: %1</translation>
    </message>
    <message id="IDS_21214">
        <source>no folder for temporary files could be made</source>
        <translation>一時ファイル用のフォルダーを作成できませんでした</translation>
    </message>
    <message id="IDS_21215">
        <source>the output store library could not be loaded</source>
        <translation>出力ストア ライブラリを読み込めませんでした</translation>
    </message>
    <message id="IDS_21216">
        <source>the source file could not be opened</source>
        <translation>元のファイルを開けませんでした</translation>
    </message>
    <message id="IDS_21217">
        <source>the scan index could not be opened: %1</source>
        <translation>スキャン インデックスを開けませんでした: %1</translation>
    </message>
    <message id="IDS_21218">
        <source>the scan index could not be read: %1</source>
        <translation>スキャン インデックスを読み取れませんでした: %1</translation>
    </message>
    <message id="IDS_21219">
        <source>the output file could not be created beside %1</source>
        <translation>%1 と同じ場所に出力ファイルを作成できませんでした</translation>
    </message>
    <message id="IDS_21220">
        <source>the size of %1 could not be read</source>
        <translation>%1 のサイズを読み取れませんでした</translation>
    </message>
    <message id="IDS_21221">
        <source>the next output file could not be created after %1</source>
        <translation>%1 の次の出力ファイルを作成できませんでした</translation>
    </message>
    <message id="IDS_21280">
        <source>the output file %1 could not be finished and was removed: %2</source>
        <translation>出力ファイル %1 を完成できなかったため削除しました: %2</translation>
    </message>
    <message id="IDS_21281">
        <source>the store refused to save an item in %1</source>
        <translation>ストアが %1 へのアイテムの保存を拒否しました</translation>
    </message>
    <message id="IDS_21282">
        <source>Items Not Saved</source>
        <translation>保存されなかったアイテム</translation>
    </message>
    <message id="IDS_21283">
        <source>the file is shorter than its header says: %1 of %2 bytes; items may be missing</source>
        <translation>ファイルがヘッダーの示すサイズより短くなっています: %2 バイト中 %1 バイト。アイテムが欠けている可能性があります</translation>
    </message>
    <message id="IDS_21287">
        <source>the file is shorter than its header says: %1 of %2 bytes; %3 items its folders name are missing, and more may be</source>
        <translation>ファイルがヘッダーの示すサイズより短くなっています: %2 バイト中 %1 バイト。フォルダーが示すアイテムのうち %3 件が欠けており、ほかにも欠けている可能性があります</translation>
    </message>
    <message id="IDS_21380">
        <source>%1 items were not written: the split ended before it reached them</source>
        <translation>%1 件のアイテムは書き込まれませんでした: 分割がそれらに達する前に終了しました</translation>
    </message>
    <message id="IDS_21381">
        <source>%2 items missing from the file by the folder's own count of its items, in folder %1</source>
        <translation>フォルダー %1 で、フォルダー自身のアイテム数によると %2 件のアイテムがファイルから欠けています</translation>
    </message>
    <message id="IDS_21391">
        <source>Recovered Items Incomplete or Read Despite a Failed Checksum</source>
        <translation>不完全な、またはチェックサムが一致しないまま読み取られた復元アイテム</translation>
    </message>
    <message id="IDS_21392">
        <source>Recovered deleted item incomplete or read despite a failed checksum, in folder %1: %2</source>
        <translation>不完全な、またはチェックサムが一致しないまま読み取られた復元済みの削除アイテム、フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21286">
        <source>Error opening file %1: %2.</source>
        <translation>ファイル %1 を開けませんでした: %2。</translation>
    </message>
    <message id="IDS_21298">
        <source>%1 is not a regular file (a pipe, a device or a folder): only a PST file can be split.</source>
        <translation>%1 は通常のファイルではありません（パイプ、デバイス、またはフォルダー）。分割できるのは PST ファイルだけです。</translation>
    </message>
    <message id="IDS_21299">
        <source>Named-property map read despite a failed checksum</source>
        <translation>チェックサムが一致しないまま読み取った名前付きプロパティの対応表</translation>
    </message>
    <message id="IDS_21250">
        <source>Folder whose own data could not be read, kept where the file lists it: %1</source>
        <translation>自身のデータを読み取れなかったフォルダー (ファイル上の位置に保持): %1</translation>
    </message>
    <message id="IDS_21251">
        <source>Folders whose own data could not be read</source>
        <translation>自身のデータを読み取れなかったフォルダー</translation>
    </message>
    <message id="IDS_21252">
        <source>Node index page read despite a failed checksum, listing %1 entries</source>
        <translation>チェックサムが一致しないまま読み取ったノード索引ページ (%1 件のエントリ)</translation>
    </message>
    <message id="IDS_21253">
        <source>Item placed by a node index page that failed its checksum, in folder %1</source>
        <translation>チェックサムが一致しないノード索引ページが配置したアイテム (フォルダー %1)</translation>
    </message>
    <message id="IDS_21254">
        <source>Folder placed by a node index page that failed its checksum: %1</source>
        <translation>チェックサムが一致しないノード索引ページが配置したフォルダー: %1</translation>
    </message>
    <message id="IDS_21255">
        <source>Items whose folder is not known, written under Lost&amp;Found</source>
        <translation>フォルダーが不明のため Lost&amp;Found に書き込んだアイテム</translation>
    </message>
    <message id="IDS_32847">
        <source>Office 2016 Color&amp;ful Theme</source>
        <translation>Office 2016 カラフル テーマ(&amp;F)</translation>
    </message>
    <message id="IDS_32849">
        <source>Office 2016 W&amp;hite Theme</source>
        <translation>Office 2016 ホワイト テーマ(&amp;H)</translation>
    </message>
    <message id="IDS_32856">
        <source>Changes application options
Options</source>
        <translation>アプリケーションのオプションを変更します
オプション</translation>
    </message>
    <message id="IDS_32864">
        <source>Add PST files to the list
Add PST</source>
        <translation>一覧に PST ファイルを追加します
PST の追加</translation>
    </message>
    <message id="IDS_32865">
        <source>Clear all selections and start again
Home</source>
        <translation>すべての選択をクリアして最初からやり直します
ホーム</translation>
    </message>
    <message id="IDS_32866">
        <source>
Split PST File</source>
        <translation>
PST ファイルの分割</translation>
    </message>
    <message id="IDS_32867">
        <source>Load a saved batch file
Select Batch File</source>
        <translation>保存したバッチ ファイルを読み込みます
バッチ ファイルの選択</translation>
    </message>
    <message id="IDS_32869">
        <source>Look for a newer version
Update Wizard</source>
        <translation>新しいバージョンを確認します
更新ウィザード</translation>
    </message>
    <message id="IDS_32871">
        <source>
Submit Enquiry</source>
        <translation>
お問い合わせ</translation>
    </message>
    <message id="IDS_32872">
        <source>Open the knowledge base
Knowledgebase</source>
        <translation>技術情報を開きます
技術情報</translation>
    </message>
    <message id="IDS_32873">
        <source>Open the help pages
Help Topics</source>
        <translation>ヘルプ ページを開きます
ヘルプ トピック</translation>
    </message>
    <message id="IDS_32874">
        <source>Show the program's version and licence
About</source>
        <translation>プログラムのバージョンとライセンスを表示します
バージョン情報</translation>
    </message>
    <message id="IDS_32875">
        <source>Search a folder for PST files
Find PST</source>
        <translation>フォルダー内の PST ファイルを検索します
PST の検索</translation>
    </message>
    <message id="IDS_32876">
        <source>Clear the file lists
Clear</source>
        <translation>ファイルの一覧をクリアします
クリア</translation>
    </message>
    <message id="IDS_32877">
        <source>
Stop</source>
        <translation>
停止</translation>
    </message>
    <message id="IDS_32878">
        <source>Show the report of the last split
Log Report</source>
        <translation>前回の分割のレポートを表示します
ログ レポート</translation>
    </message>
    <message id="IDS_32880">
        <source>Contact support
Support</source>
        <translation>サポートに問い合わせます
サポート</translation>
    </message>
    <message id="IDS_32881">
        <source>Save the files and criteria as a batch file
Create Batch File</source>
        <translation>ファイルと条件をバッチ ファイルとして保存します
バッチ ファイルの作成</translation>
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
        <translation>起動時に更新を確認する</translation>
    </message>
    <message id="IDS_21105">
        <source>Downloading files...</source>
        <translation>ファイルをダウンロードしています...</translation>
    </message>
    <message id="IDS_21113">
        <source>The downloaded file did not match the published checksum and was deleted. Nothing was installed.</source>
        <translation>ダウンロードしたファイルが公開されているチェックサムと一致しなかったため、削除しました。何もインストールされていません。</translation>
    </message>
    <message id="IDS_21112">
        <source>The update could not be downloaded. Nothing was installed. Please try later.</source>
        <translation>更新プログラムをダウンロードできませんでした。何もインストールされていません。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message id="IDS_21111">
        <source>Download failed</source>
        <translation>ダウンロードに失敗しました</translation>
    </message>
    <message id="IDS_21109">
        <source>%1 sec (%2 of %3 copied)</source>
        <translation>%1 秒 (%3 中 %2 をコピー済み)</translation>
    </message>
    <message id="IDS_21110">
        <source>%1 KB in %2 sec</source>
        <translation>%2 秒で %1 KB</translation>
    </message>
    <message id="IDS_21114">
        <source>Click Finish to close the wizard.</source>
        <translation>[完了] をクリックしてウィザードを閉じてください。</translation>
    </message>
    <message id="IDS_21115">
        <source>This copy of Pelmora (version %1) names no update address, so updates cannot be looked for here. A copy built from source is updated by building a newer source.</source>
        <translation>この Pelmora (バージョン %1) には更新先のアドレスがないため、ここでは更新プログラムを検索できません。ソースからビルドしたものは、新しいソースをビルドして更新します。</translation>
    </message>
    <message id="IDS_21108">
        <source>Downloading under progress...</source>
        <translation>ダウンロード中...</translation>
    </message>
    <message id="IDS_21101">
        <source>The list of updates could not be read from the server. Please try later.</source>
        <translation>サーバーから更新プログラムの一覧を読み取れませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message id="IDS_21106">
        <source>Please wait process will take few seconds or minutes</source>
        <translation>しばらくお待ちください。処理には数秒から数分かかることがあります。</translation>
    </message>
    <message id="IDS_21030">
        <source>The folder does not exist.</source>
        <translation>フォルダーが存在しません。</translation>
    </message>
    <message id="IDS_21031">
        <source>No free file name.</source>
        <translation>使用できるファイル名がありません。</translation>
    </message>
    <message id="IDS_21032">
        <source>The output store library could not be loaded:
%1</source>
        <translation>出力ストア ライブラリを読み込めませんでした:
%1</translation>
    </message>
    <message id="IDS_21033">
        <source>The output store library %1 gave no session.</source>
        <translation>出力ストア ライブラリ %1 からセッションを取得できませんでした。</translation>
    </message>
    <message id="IDS_21040">
        <source>No web browser could be opened. The address is:
%1</source>
        <translation>Web ブラウザーを開けませんでした。アドレス:
%1</translation>
    </message>
    <message id="IDS_21041">
        <source>Searching for PST files in %1...</source>
        <translation>%1 で PST ファイルを検索しています...</translation>
    </message>
    <message id="IDS_21060">
        <source>&quot;%1&quot; is not a date. Type a date as the field shows it, for example %2.</source>
        <translation>「%1」は日付ではありません。欄の表示と同じ形で日付を入力してください (例: %2)。</translation>
    </message>
    <message id="IDS_21061">
        <source>Select a date up to %1.</source>
        <translation>%1 までの日付を選択してください。</translation>
    </message>
    <message id="IDS_21100">
        <source>Quorvel Update Wizard is searching for latest updates available online.</source>
        <translation>Quorvel 更新ウィザードがオンラインで最新の更新プログラムを検索しています。</translation>
    </message>
    <message id="IDS_21102">
        <source>The installed version or the update address is not known, so updates cannot be looked for. Please reinstall the application.</source>
        <translation>インストールされているバージョンまたは更新先のアドレスが不明なため、更新プログラムを検索できません。アプリケーションを再インストールしてください。</translation>
    </message>
    <message id="IDS_21107">
        <source>Time elapsed:</source>
        <translation>経過時間:</translation>
    </message>
    <message id="IDS_21103">
        <source>What's New?</source>
        <translation>新機能</translation>
    </message>
    <message id="IDS_21284">
        <source>Items Written Incompletely</source>
        <translation>一部だけ書き込まれたアイテム</translation>
    </message>
    <message id="IDS_21285">
        <source>Item written incompletely, in folder %1: %2</source>
        <translation>一部だけ書き込まれたアイテム (フォルダー %1): %2</translation>
    </message>
    <message id="IDS_21290">
        <source>Missing Items</source>
        <translation>欠けているアイテム</translation>
    </message>
    <message id="IDS_21291">
        <source>%1 items could not be read or are missing from the file</source>
        <translation>%1 個のアイテムを読み取れないか、ファイルから欠けています</translation>
    </message>
    <message id="IDS_21292">
        <source>the file's index leads into a part of the file that holds no data; items may be missing</source>
        <translation>ファイルのインデックスがデータのない部分を指しています。アイテムが欠けている可能性があります</translation>
    </message>
    <message id="IDS_21293">
        <source>Item could not be read, in folder %1: %2</source>
        <translation>アイテムを読み取れませんでした (フォルダー %1): %2</translation>
    </message>
    <message id="IDS_21294">
        <source>Item missing from the file, in folder %1: %2</source>
        <translation>ファイルから欠けているアイテム (フォルダー %1): %2</translation>
    </message>
    <message id="IDS_21295">
        <source>Blocks read despite a failed checksum</source>
        <translation>チェックサムが一致しないまま読み取ったブロック</translation>
    </message>
    <message id="IDS_21296">
        <source>Item read despite a failed checksum, in folder %1: %2</source>
        <translation>チェックサムが一致しないまま読み取ったアイテム (フォルダー %1): %2</translation>
    </message>
    <message id="IDS_21297">
        <source>Folder read despite a failed checksum: %1</source>
        <translation>チェックサムが一致しないまま読み取ったフォルダー: %1</translation>
    </message>
    <message id="IDS_21300">
        <source>Customize Quick Access Toolbar...</source>
        <translation>クイック アクセス ツール バーのユーザー設定...</translation>
    </message>
    <message id="IDS_21301">
        <source>Customize the Ribbon...</source>
        <translation>リボンのユーザー設定...</translation>
    </message>
    <message id="IDS_21302">
        <source>Customize Ribbon</source>
        <translation>リボンのユーザー設定</translation>
    </message>
    <message id="IDS_21303">
        <source>Quick Access Toolbar</source>
        <translation>クイック アクセス ツール バー</translation>
    </message>
    <message id="IDS_21304">
        <source>Choose commands from:</source>
        <translation>コマンドの選択:</translation>
    </message>
    <message id="IDS_21305">
        <source>Popular Commands</source>
        <translation>よく使うコマンド</translation>
    </message>
    <message id="IDS_21306">
        <source>Commands not in the Ribbon</source>
        <translation>リボンにないコマンド</translation>
    </message>
    <message id="IDS_21307">
        <source>All Commands</source>
        <translation>すべてのコマンド</translation>
    </message>
    <message id="IDS_21308">
        <source>Add &gt;&gt;</source>
        <translation>追加 &gt;&gt;</translation>
    </message>
    <message id="IDS_21309">
        <source>&lt;&lt; Remove</source>
        <translation>&lt;&lt; 削除</translation>
    </message>
    <message id="IDS_21310">
        <source>Move Up</source>
        <translation>上へ移動</translation>
    </message>
    <message id="IDS_21311">
        <source>Move Down</source>
        <translation>下へ移動</translation>
    </message>
    <message id="IDS_21312">
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message id="IDS_21313">
        <source>Customize the Ribbon:</source>
        <translation>リボンのユーザー設定:</translation>
    </message>
    <message id="IDS_21314">
        <source>Customize Quick Access Toolbar:</source>
        <translation>クイック アクセス ツール バーのユーザー設定:</translation>
    </message>
    <message id="IDS_21315">
        <source>Add to Quick Access Toolbar</source>
        <translation>クイック アクセス ツール バーに追加</translation>
    </message>
    <message id="IDS_21316">
        <source>Remove from Quick Access Toolbar</source>
        <translation>クイック アクセス ツール バーから削除</translation>
    </message>
    <message id="IDS_21320">
        <source>Recovered Deleted Items</source>
        <translation>復元された削除済みアイテム</translation>
    </message>
    <message id="IDS_21321">
        <source>The split was stopped before its first item was written: no output file was kept.</source>
        <translation>最初のアイテムが書き込まれる前に分割が停止されました。出力ファイルは残されていません。</translation>
    </message>
    <message id="IDS_21341">
        <source>Items Written From An Older Copy</source>
        <translation>古いコピーから書き込まれたアイテム</translation>
    </message>
    <message id="IDS_21342">
        <source>Item written from an older copy, in folder %1: %2</source>
        <translation>古いコピーから書き込まれたアイテム (フォルダー %1): %2</translation>
    </message>
    <message id="IDS_21355">
        <source>Folders The File Lists That Were Not Written</source>
        <translation>ファイルに記載されているが書き込まれなかったフォルダー</translation>
    </message>
    <message id="IDS_21356">
        <source>Folder the file lists not written: %1, in folder %2</source>
        <translation>ファイルに記載されているフォルダーが書き込まれませんでした: %1、フォルダー %2 内</translation>
    </message>
    <message id="IDS_21357">
        <source>Items The File Lists That Were Not Written</source>
        <translation>ファイルに記載されているが書き込まれなかったアイテム</translation>
    </message>
    <message id="IDS_21358">
        <source>Item the file lists not written, in folder %1: %2</source>
        <translation>ファイルに記載されているアイテムが書き込まれませんでした。フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21359">
        <source>Items Not Written As The File Lists Them</source>
        <translation>ファイルの記載どおりに書き込まれなかったアイテム</translation>
    </message>
    <message id="IDS_21360">
        <source>Item written in folder %1 where the file lists it in folder %2: %3</source>
        <translation>アイテムはフォルダー %1 に書き込まれましたが、ファイルではフォルダー %2 にあります: %3</translation>
    </message>
    <message id="IDS_21361">
        <source>Item written %1 times, in folder %2: %3</source>
        <translation>アイテムが %1 回書き込まれました。フォルダー %2: %3</translation>
    </message>
    <message id="IDS_21362">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by the node index: %3</source>
        <translation>アイテムは内容テーブルではフォルダー %1、ノード インデックスではフォルダー %2 にあります: %3</translation>
    </message>
    <message id="IDS_21363">
        <source>Item listed in folder %1 by its folder's contents table and in folder %2 by that folder's contents table: %3</source>
        <translation>アイテムは自身のフォルダーの内容テーブルではフォルダー %1、そのフォルダーの内容テーブルではフォルダー %2 にあります: %3</translation>
    </message>
    <message id="IDS_21364">
        <source>Item the node index lists twice with different data, in folder %1: %2</source>
        <translation>ノード インデックスが異なるデータで 2 回記載しているアイテム。フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21366">
        <source>Item written with other data than its folder's contents table lists, in folder %1: %2</source>
        <translation>フォルダーのコンテンツ テーブルの記載とは異なるデータで書き込まれたアイテム。フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21367">
        <source>Item not written: the split's criteria were tested on values that could not be read whole, in folder %1: %2</source>
        <translation>書き込まれなかったアイテム: 分割の条件を、完全には読み取れなかった値で判定しました。フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21440">
        <source>Item not written: its data is another item's than its folder's contents table lists, so the split's criteria could not be tested on it, in folder %1: %2</source>
        <translation>書き込まれなかったアイテム: データがフォルダーの内容テーブルに記載されたものとは別のアイテムのものであるため、分割の条件を判定できませんでした。フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21441">
        <source>Item not written: its dates disagree with its folder's contents table, so the split's criteria could not be tested on them, in folder %1: %2</source>
        <translation>書き込まれなかったアイテム: 日時がフォルダーの内容テーブルと一致しないため、分割の条件を判定できませんでした。フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21430">
        <source>Folder whose parent folders in the node index lead back to itself, written as folder %1</source>
        <translation>ノード インデックスで親フォルダーが自分自身に戻るフォルダー、フォルダー %1 として書き込まれました</translation>
    </message>
    <message id="IDS_21460">
        <source>mail</source>
        <translation>メール</translation>
    </message>
    <message id="IDS_21461">
        <source>appointment</source>
        <translation>予定</translation>
    </message>
    <message id="IDS_21462">
        <source>contact</source>
        <translation>連絡先</translation>
    </message>
    <message id="IDS_21463">
        <source>distribution list</source>
        <translation>配布リスト</translation>
    </message>
    <message id="IDS_21464">
        <source>journal entry</source>
        <translation>履歴アイテム</translation>
    </message>
    <message id="IDS_21465">
        <source>note</source>
        <translation>メモ</translation>
    </message>
    <message id="IDS_21466">
        <source>task</source>
        <translation>タスク</translation>
    </message>
    <message id="IDS_21467">
        <source>%1 "%2" (node %3)</source>
        <translation>%1「%2」(ノード %3)</translation>
    </message>
    <message id="IDS_21468">
        <source>%1 could not be read</source>
        <translation>%1を読み取れませんでした</translation>
    </message>
    <message id="IDS_21469">
        <source>its list of subnodes</source>
        <translation>サブノードの一覧</translation>
    </message>
    <message id="IDS_21470">
        <source>some of its values</source>
        <translation>一部の値</translation>
    </message>
    <message id="IDS_21471">
        <source>%1 of its values</source>
        <translation>%1 個の値</translation>
    </message>
    <message id="IDS_21472">
        <source>the names of %1 of its values</source>
        <translation>%1 個の値の名前</translation>
    </message>
    <message id="IDS_21473">
        <source>its plain text body</source>
        <translation>テキスト形式の本文</translation>
    </message>
    <message id="IDS_21474">
        <source>its RTF body</source>
        <translation>RTF 形式の本文</translation>
    </message>
    <message id="IDS_21475">
        <source>its HTML body</source>
        <translation>HTML 形式の本文</translation>
    </message>
    <message id="IDS_21476">
        <source>its property %1</source>
        <translation>プロパティ %1</translation>
    </message>
    <message id="IDS_21477">
        <source>its attachment table</source>
        <translation>添付ファイルのテーブル</translation>
    </message>
    <message id="IDS_21478">
        <source>its recipient table</source>
        <translation>受信者のテーブル</translation>
    </message>
    <message id="IDS_21479">
        <source>the row of its attachment table of %1</source>
        <translation>添付ファイルのテーブルの %1 の行</translation>
    </message>
    <message id="IDS_21480">
        <source>attachment %1</source>
        <translation>添付ファイル %1</translation>
    </message>
    <message id="IDS_21481">
        <source>the list of subnodes of %1</source>
        <translation>%1 のサブノードの一覧</translation>
    </message>
    <message id="IDS_21482">
        <source>some of the values of %1</source>
        <translation>%1 の一部の値</translation>
    </message>
    <message id="IDS_21483">
        <source>%1 of the values of %2</source>
        <translation>%2 の %1 個の値</translation>
    </message>
    <message id="IDS_21484">
        <source>the names of %1 of the values of %2</source>
        <translation>%2 の %1 個の値の名前</translation>
    </message>
    <message id="IDS_21485">
        <source>the data of %1</source>
        <translation>%1 のデータ</translation>
    </message>
    <message id="IDS_21486">
        <source>property %1 of %2</source>
        <translation>%2 のプロパティ %1</translation>
    </message>
    <message id="IDS_21487">
        <source>the object of %1</source>
        <translation>%1 のオブジェクト</translation>
    </message>
    <message id="IDS_21488">
        <source>the message embedded in %1</source>
        <translation>%1 に埋め込まれたメッセージ</translation>
    </message>
    <message id="IDS_21489">
        <source>No such file or directory</source>
        <translation>そのようなファイルやフォルダーはありません</translation>
    </message>
    <message id="IDS_21490">
        <source>Permission denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message id="IDS_21491">
        <source>No space left on device</source>
        <translation>デバイスに空き領域がありません</translation>
    </message>
    <message id="IDS_21492">
        <source>Read-only file system</source>
        <translation>読み取り専用のファイル システムです</translation>
    </message>
    <message id="IDS_21493">
        <source>Is a directory</source>
        <translation>フォルダーです</translation>
    </message>
    <message id="IDS_21494">
        <source>Not a directory</source>
        <translation>フォルダーではありません</translation>
    </message>
    <message id="IDS_21495">
        <source>Too many open files</source>
        <translation>開いているファイルが多すぎます</translation>
    </message>
    <message id="IDS_21496">
        <source>Input/output error</source>
        <translation>入出力エラーです</translation>
    </message>
    <message id="IDS_21497">
        <source>File exists</source>
        <translation>ファイルが既に存在します</translation>
    </message>
    <message id="IDS_21498">
        <source>File name too long</source>
        <translation>ファイル名が長すぎます</translation>
    </message>
    <message id="IDS_21499">
        <source>System error %1</source>
        <translation>システム エラー %1</translation>
    </message>
    <message id="IDS_21420">
        <source>its property %1</source>
        <translation>プロパティ %1</translation>
    </message>
    <message id="IDS_21421">
        <source>property %1 of %2</source>
        <translation>%2 のプロパティ %1</translation>
    </message>
    <message id="IDS_21422">
        <source>its heap id names no allocation</source>
        <translation>ヒープ ID がどの割り当ても指していません</translation>
    </message>
    <message id="IDS_21423">
        <source>its type is none the format defines</source>
        <translation>型が形式の定義にありません</translation>
    </message>
    <message id="IDS_21424">
        <source>its bytes are no value of its type</source>
        <translation>バイト列がその型の値ではありません</translation>
    </message>
    <message id="IDS_21425">
        <source>another record gives the same property</source>
        <translation>別のレコードが同じプロパティを示しています</translation>
    </message>
    <message id="IDS_21426">
        <source>its record stands out of the key order</source>
        <translation>レコードがキーの順序から外れています</translation>
    </message>
    <message id="IDS_21427">
        <source>the property set of its named value %1</source>
        <translation>名前付きの値 %1 のプロパティ セット</translation>
    </message>
    <message id="IDS_21428">
        <source>the property set of named value %1 of %2</source>
        <translation>%2 の名前付きの値 %1 のプロパティ セット</translation>
    </message>
    <message id="IDS_21429">
        <source>its RTF body in full (its stream does not match the sizes its header gives)</source>
        <translation>RTF 本文の全体 (ストリームがヘッダーのサイズと一致しません)</translation>
    </message>
    <message id="IDS_21500">
        <source>No output file was kept.</source>
        <translation>出力ファイルは残されませんでした。</translation>
    </message>
    <message id="IDS_21501">
        <source>Select the folder to save the log report in:</source>
        <translation>ログ レポートを保存するフォルダーを選択してください:</translation>
    </message>
    <message id="IDS_21502">
        <source>The split did not start: a job of several files is saved as a batch file before it starts.</source>
        <translation>分割は開始されませんでした: 複数ファイルのジョブは、開始前にバッチ ファイルとして保存されます。</translation>
    </message>
    <message id="IDS_21503">
        <source>property %1 of %2 (its row in the attachment table gives it otherwise)</source>
        <translation>%2 のプロパティ %1 (添付ファイル テーブルの行では異なる値です)</translation>
    </message>
    <message id="IDS_21504">
        <source>another record names the same heap allocation</source>
        <translation>別のレコードが同じヒープ割り当てを指しています</translation>
    </message>
    <message id="IDS_21520">
        <source>the store refused its folder's items</source>
        <translation>ストアがフォルダーのアイテムを拒否しました</translation>
    </message>
    <message id="IDS_21521">
        <source>the store refused to create it</source>
        <translation>ストアが作成を拒否しました</translation>
    </message>
    <message id="IDS_21522">
        <source>the store refused its class or flags</source>
        <translation>ストアがメッセージ クラスまたはフラグを拒否しました</translation>
    </message>
    <message id="IDS_21523">
        <source>the store refused to save it</source>
        <translation>ストアが保存を拒否しました</translation>
    </message>
    <message id="IDS_21524">
        <source>the store gave no entry id for it</source>
        <translation>ストアがエントリ ID を返しませんでした</translation>
    </message>
    <message id="IDS_21525">
        <source>a message it embeds was written incompletely</source>
        <translation>埋め込まれたメッセージが一部だけ書き込まれました</translation>
    </message>
    <message id="IDS_21526">
        <source>attachment &quot;%1&quot; holds %2 bytes, more than one value of a PST file holds</source>
        <translation>添付ファイル「%1」は %2 バイトあり、PST ファイルの 1 つの値に収まる量を超えています</translation>
    </message>
    <message id="IDS_21527">
        <source>the store refused property %1</source>
        <translation>ストアがプロパティ %1 を拒否しました</translation>
    </message>
    <message id="IDS_21528">
        <source>the store refused call %1</source>
        <translation>ストアが呼び出し %1 を拒否しました</translation>
    </message>
    <message id="IDS_21529">
        <source>the store gave no id for named property %1</source>
        <translation>ストアが名前付きプロパティ %1 の ID を返しませんでした</translation>
    </message>
    <message id="IDS_21530">
        <source>the store refused to remove property %1</source>
        <translation>ストアがプロパティ %1 の削除を拒否しました</translation>
    </message>
    <message id="IDS_21531">
        <source>the store refused the recipient list</source>
        <translation>ストアが受信者の一覧を拒否しました</translation>
    </message>
    <message id="IDS_21532">
        <source>the store refused recipient &quot;%1&quot;</source>
        <translation>ストアが受信者「%1」を拒否しました</translation>
    </message>
    <message id="IDS_21533">
        <source>the store refused list member &quot;%1&quot;</source>
        <translation>ストアがリストのメンバー「%1」を拒否しました</translation>
    </message>
    <message id="IDS_21534">
        <source>the store refused the attendees</source>
        <translation>ストアが出席者を拒否しました</translation>
    </message>
    <message id="IDS_21535">
        <source>the store refused the update of the recipients</source>
        <translation>ストアが受信者の更新を拒否しました</translation>
    </message>
    <message id="IDS_21536">
        <source>the store refused the list's name</source>
        <translation>ストアがリストの名前を拒否しました</translation>
    </message>
    <message id="IDS_21537">
        <source>the store refused the RTF body</source>
        <translation>ストアが RTF 形式の本文を拒否しました</translation>
    </message>
    <message id="IDS_21538">
        <source>the store refused the attachment list</source>
        <translation>ストアが添付ファイルの一覧を拒否しました</translation>
    </message>
    <message id="IDS_21539">
        <source>the store refused the contact picture</source>
        <translation>ストアが連絡先の画像を拒否しました</translation>
    </message>
    <message id="IDS_21540">
        <source>the store refused attachment &quot;%1&quot;</source>
        <translation>ストアが添付ファイル「%1」を拒否しました</translation>
    </message>
    <message id="IDS_21541">
        <source>the store refused property %1 of attachment &quot;%2&quot;</source>
        <translation>ストアが添付ファイル「%2」のプロパティ %1 を拒否しました</translation>
    </message>
    <message id="IDS_21542">
        <source>the store refused to hide attachment &quot;%1&quot;</source>
        <translation>ストアが添付ファイル「%1」を非表示にすることを拒否しました</translation>
    </message>
    <message id="IDS_21543">
        <source>the store refused to save attachment &quot;%1&quot;</source>
        <translation>ストアが添付ファイル「%1」の保存を拒否しました</translation>
    </message>
    <message id="IDS_21544">
        <source>the store refused column %1 of the attachment table</source>
        <translation>ストアが添付ファイルのテーブルの列 %1 を拒否しました</translation>
    </message>
    <message id="IDS_21545">
        <source>the store refused to open the copy of an embedded message</source>
        <translation>ストアが埋め込まれたメッセージのコピーを開くことを拒否しました</translation>
    </message>
    <message id="IDS_21546">
        <source>the store refused to attach embedded message &quot;%1&quot;</source>
        <translation>ストアが埋め込まれたメッセージ「%1」の添付を拒否しました</translation>
    </message>
    <message id="IDS_21547">
        <source>the store refused to delete the held copy of an embedded message</source>
        <translation>ストアが埋め込まれたメッセージの一時コピーの削除を拒否しました</translation>
    </message>
    <message id="IDS_21548">
        <source>the store refused the note's colour</source>
        <translation>ストアがメモの色を拒否しました</translation>
    </message>
    <message id="IDS_21549">
        <source>the store refused the note's position or size</source>
        <translation>ストアがメモの位置またはサイズを拒否しました</translation>
    </message>
    <message id="IDS_21550">
        <source>%1: not a valid folder name</source>
        <translation>%1: 有効なフォルダー名ではありません</translation>
    </message>
    <message id="IDS_21551">
        <source>the sorted block rows could not be read back</source>
        <translation>並べ替えたブロックの行を読み戻せませんでした</translation>
    </message>
    <message id="IDS_21552">
        <source>the block copies of the scan could not be read back</source>
        <translation>スキャンで見つかったブロックのコピーを読み戻せませんでした</translation>
    </message>
    <message id="IDS_21553">
        <source>the index's blocks could not be read back from their scratch file</source>
        <translation>インデックスのブロックを一時ファイルから読み戻せませんでした</translation>
    </message>
    <message id="IDS_21554">
        <source>The folder %1 could not be created: %2</source>
        <translation>フォルダー %1 を作成できませんでした: %2</translation>
    </message>
    <message id="IDS_21555">
        <source>The folder %1 could not be opened: %2</source>
        <translation>フォルダー %1 を開けませんでした: %2</translation>
    </message>
    <message id="IDS_21556">
        <source>The folder %1 could not be inspected: %2</source>
        <translation>フォルダー %1 の情報を取得できませんでした: %2</translation>
    </message>
    <message id="IDS_21557">
        <source>The folder %1 is not owned by this user: %2</source>
        <translation>フォルダー %1 の所有者がこのユーザーではありません: %2</translation>
    </message>
    <message id="IDS_21558">
        <source>The folder %1 could not be made private: %2</source>
        <translation>フォルダー %1 を所有者専用にできませんでした: %2</translation>
    </message>
    <message id="IDS_21559">
        <source>a write error</source>
        <translation>書き込みエラー</translation>
    </message>
    <message id="IDS_21560">
        <source>its RTF body as stored (its stream fails its own checksum)</source>
        <translation>保存されたままの RTF 本文 (ストリームが自身のチェックサムに一致しません)</translation>
    </message>
    <message id="IDS_21561">
        <source>its subnode id names no subnode a value is kept in</source>
        <translation>そのサブノード ID は値を保持するサブノードを指していません</translation>
    </message>
    <message id="IDS_21562">
        <source>another record names the same subnode</source>
        <translation>別のレコードが同じサブノードを指しています</translation>
    </message>
    <message id="IDS_21570">
        <source>the name of its named value %1 (the name map's two copies of it disagree)</source>
        <translation>名前付きの値 %1 の名前 (名前マップの 2 つのコピーが一致しません)</translation>
    </message>
    <message id="IDS_21571">
        <source>the name of named value %1 of %2 (the name map's two copies of it disagree)</source>
        <translation>%2 の名前付きの値 %1 の名前 (名前マップの 2 つのコピーが一致しません)</translation>
    </message>
    <message id="IDS_21572">
        <source>Folder written as %1 where its parent's hierarchy table names it %2, in folder %3</source>
        <translation>親フォルダーの階層テーブルでは %2 という名前のフォルダーが %1 として書き込まれました (フォルダー %3)</translation>
    </message>
    <message id="IDS_21600">
        <source>the store library's reason %1</source>
        <translation>ストア ライブラリの理由 %1</translation>
    </message>
    <message id="IDS_21601">
        <source>the file ends early</source>
        <translation>ファイルが途中で終わっています</translation>
    </message>
    <message id="IDS_21602">
        <source>a range past the kept bytes</source>
        <translation>保持されたバイトを超える範囲</translation>
    </message>
    <message id="IDS_21603">
        <source>the system wrote nothing</source>
        <translation>システムは何も書き込みませんでした</translation>
    </message>
    <message id="IDS_21604">
        <source>cannot create %1</source>
        <translation>%1 を作成できません</translation>
    </message>
    <message id="IDS_21605">
        <source>cannot write %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message id="IDS_21606">
        <source>cannot read %1</source>
        <translation>%1 を読み取れません</translation>
    </message>
    <message id="IDS_21607">
        <source>cannot size %1</source>
        <translation>%1 のサイズを設定できません</translation>
    </message>
    <message id="IDS_21608">
        <source>cannot sync %1</source>
        <translation>%1 をディスクに同期できません</translation>
    </message>
    <message id="IDS_21609">
        <source>the file is closed</source>
        <translation>ファイルは閉じられています</translation>
    </message>
    <message id="IDS_21610">
        <source>the file would pass the size limit of its layout</source>
        <translation>ファイルがその形式のサイズ上限を超えます</translation>
    </message>
    <message id="IDS_21611">
        <source>a value larger than 4 GB cannot be stored</source>
        <translation>4 GB を超える値は保存できません</translation>
    </message>
    <message id="IDS_21612">
        <source>data too large for a two-level block tree</source>
        <translation>2 レベルのブロック ツリーにはデータが大きすぎます</translation>
    </message>
    <message id="IDS_21613">
        <source>a leaf larger than a block</source>
        <translation>ブロックより大きいリーフ</translation>
    </message>
    <message id="IDS_21614">
        <source>block data too large</source>
        <translation>ブロック データが大きすぎます</translation>
    </message>
    <message id="IDS_21615">
        <source>a placement larger than the write buffer</source>
        <translation>書き込みバッファーより大きい配置</translation>
    </message>
    <message id="IDS_21616">
        <source>an unknown block</source>
        <translation>不明なブロック</translation>
    </message>
    <message id="IDS_21617">
        <source>a block past the block index</source>
        <translation>ブロック インデックスを超えるブロック</translation>
    </message>
    <message id="IDS_21618">
        <source>a compressed block does not inflate</source>
        <translation>圧縮ブロックを展開できません</translation>
    </message>
    <message id="IDS_21619">
        <source>a damaged block list</source>
        <translation>破損したブロック リスト</translation>
    </message>
    <message id="IDS_21620">
        <source>a short block list</source>
        <translation>短すぎるブロック リスト</translation>
    </message>
    <message id="IDS_21621">
        <source>a short internal block</source>
        <translation>短すぎる内部ブロック</translation>
    </message>
    <message id="IDS_21622">
        <source>a damaged subnode list</source>
        <translation>破損したサブノード リスト</translation>
    </message>
    <message id="IDS_21623">
        <source>a short subnode list</source>
        <translation>短すぎるサブノード リスト</translation>
    </message>
    <message id="IDS_21624">
        <source>a short subnode index</source>
        <translation>短すぎるサブノード インデックス</translation>
    </message>
    <message id="IDS_21625">
        <source>the kept block records could not be read back</source>
        <translation>保持したブロック レコードを読み戻せませんでした</translation>
    </message>
    <message id="IDS_21626">
        <source>the kept block records could not be changed</source>
        <translation>保持したブロック レコードを変更できませんでした</translation>
    </message>
    <message id="IDS_21627">
        <source>the kept message nodes could not be read back</source>
        <translation>保持したメッセージ ノードを読み戻せませんでした</translation>
    </message>
    <message id="IDS_21628">
        <source>the kept message nodes could not be changed</source>
        <translation>保持したメッセージ ノードを変更できませんでした</translation>
    </message>
    <message id="IDS_21629">
        <source>the kept table rows could not be read back</source>
        <translation>保持したテーブル行を読み戻せませんでした</translation>
    </message>
    <message id="IDS_21630">
        <source>a heap page could not be read back</source>
        <translation>ヒープ ページを読み戻せませんでした</translation>
    </message>
    <message id="IDS_21631">
        <source>the table's row index could not be read back</source>
        <translation>テーブルの行インデックスを読み戻せませんでした</translation>
    </message>
    <message id="IDS_21632">
        <source>a heap with a damaged first page</source>
        <translation>最初のページが破損したヒープ</translation>
    </message>
    <message id="IDS_21633">
        <source>a damaged heap id</source>
        <translation>破損したヒープ ID</translation>
    </message>
    <message id="IDS_21634">
        <source>a missing subnode</source>
        <translation>見つからないサブノード</translation>
    </message>
    <message id="IDS_21635">
        <source>a damaged value</source>
        <translation>破損した値</translation>
    </message>
    <message id="IDS_21636">
        <source>not a property context</source>
        <translation>プロパティ コンテキストではありません</translation>
    </message>
    <message id="IDS_21637">
        <source>a branch of a property context's B-tree cannot be read</source>
        <translation>プロパティ コンテキストの B ツリーの分岐を読み取れません</translation>
    </message>
    <message id="IDS_21638">
        <source>not a table context</source>
        <translation>テーブル コンテキストではありません</translation>
    </message>
    <message id="IDS_21639">
        <source>a table column lies outside the row or does not fit its type</source>
        <translation>テーブルの列が行の外にあるか、その型に合いません</translation>
    </message>
    <message id="IDS_21640">
        <source>a table with a damaged row index</source>
        <translation>行インデックスが破損したテーブル</translation>
    </message>
    <message id="IDS_21641">
        <source>a table with empty rows</source>
        <translation>空の行を持つテーブル</translation>
    </message>
    <message id="IDS_21642">
        <source>a table's row index points outside its rows</source>
        <translation>テーブルの行インデックスが行の外を指しています</translation>
    </message>
    <message id="IDS_21643">
        <source>a table row's id differs from its index entry</source>
        <translation>テーブル行の ID がインデックス エントリと異なります</translation>
    </message>
    <message id="IDS_21644">
        <source>the value does not match the property's type</source>
        <translation>値がプロパティの型に合いません</translation>
    </message>
    <message id="IDS_21645">
        <source>the message belongs to no store</source>
        <translation>メッセージはどのストアにも属していません</translation>
    </message>
    <message id="IDS_21646">
        <source>the store is closed</source>
        <translation>ストアは閉じられています</translation>
    </message>
    <message id="IDS_21647">
        <source>the store is already closed</source>
        <translation>ストアは既に閉じられています</translation>
    </message>
    <message id="IDS_21648">
        <source>an embedded message is saved with the message that holds it</source>
        <translation>埋め込みメッセージはそれを含むメッセージと一緒に保存されます</translation>
    </message>
    <message id="IDS_21649">
        <source>a folder needs a name</source>
        <translation>フォルダーには名前が必要です</translation>
    </message>
    <message id="IDS_21650">
        <source>a folder of that name already exists</source>
        <translation>その名前のフォルダーは既に存在します</translation>
    </message>
    <message id="IDS_21651">
        <source>the store's own folders cannot be deleted</source>
        <translation>ストア固有のフォルダーは削除できません</translation>
    </message>
    <message id="IDS_21652">
        <source>no such folder</source>
        <translation>そのようなフォルダーはありません</translation>
    </message>
    <message id="IDS_21653">
        <source>no such parent folder</source>
        <translation>そのような親フォルダーはありません</translation>
    </message>
    <message id="IDS_21654">
        <source>a named property needs a name</source>
        <translation>名前付きプロパティには名前が必要です</translation>
    </message>
    <message id="IDS_21655">
        <source>the store has no named-property ids left</source>
        <translation>ストアに名前付きプロパティの ID が残っていません</translation>
    </message>
    <message id="IDS_21656">
        <source>the attachment's data could not be produced</source>
        <translation>添付ファイルのデータを生成できませんでした</translation>
    </message>
    <message id="IDS_21657">
        <source>the message's folder no longer exists</source>
        <translation>メッセージのフォルダーはもう存在しません</translation>
    </message>
    <message id="IDS_21658">
        <source>the message was deleted</source>
        <translation>メッセージは削除されました</translation>
    </message>
    <message id="IDS_21659">
        <source>no such message</source>
        <translation>そのようなメッセージはありません</translation>
    </message>
    <message id="IDS_21660">
        <source>the attachment table names a missing attachment</source>
        <translation>添付ファイル テーブルが存在しない添付ファイルを指しています</translation>
    </message>
    <message id="IDS_21661">
        <source>an embedded message's node is missing</source>
        <translation>埋め込みメッセージのノードがありません</translation>
    </message>
    <message id="IDS_21662">
        <source>File too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message id="IDS_21681">
        <source>its recipients as its To, Cc and Bcc lists name them</source>
        <translation>宛先・CC・BCC の一覧に記された受信者</translation>
    </message>
    <message id="IDS_21682">
        <source>the data of %1 at the length its attachment size allows</source>
        <translation>添付ファイルのサイズが許す長さでの %1 のデータ</translation>
    </message>
    <message id="IDS_21683">
        <source>Item written with a value other than its folder's contents table lists (property %3), in folder %1: %2</source>
        <translation>フォルダーのコンテンツ テーブルの記載とは異なる値で書き込まれたアイテム (プロパティ %3)。フォルダー %1: %2</translation>
    </message>
    <message id="IDS_21663">
        <source>its type is not the one its property has</source>
        <translation>型がそのプロパティの型ではありません</translation>
    </message>
    <message id="IDS_21664">
        <source>the entry id beside it gives the address otherwise</source>
        <translation>隣のエントリ ID が別のアドレスを示しています</translation>
    </message>
    <message id="IDS_21690">
        <source>its search key does not give the address type and address beside it</source>
        <translation>検索キーが隣のアドレスの種類とアドレスに一致しません</translation>
    </message>
    <message id="IDS_21691">
        <source>it is empty while the address beside it gives one</source>
        <translation>隣のアドレスがあるのに空です</translation>
    </message>
    <message id="IDS_21692">
        <source>it is empty while the subject gives one</source>
        <translation>件名があるのに空です</translation>
    </message>
    <message id="IDS_21735">
        <source>it is not the subject without its prefix</source>
        <translation>プレフィックスを除いた件名と一致しません</translation>
    </message>
    <message id="IDS_21736">
        <source>it is not the address beside it, whose type is SMTP</source>
        <translation>種類が SMTP である隣のアドレスと一致しません</translation>
    </message>
    <message id="IDS_21737">
        <source>its property never takes this value</source>
        <translation>このプロパティがとることのない値です</translation>
    </message>
    <message id="IDS_21710">
        <source>it is empty while another value of the item gives it</source>
        <translation>アイテムの別の値が示しているのに空です</translation>
    </message>
    <message id="IDS_21711">
        <source>it is not the code page of the character set its HTML body names</source>
        <translation>HTML 本文が示す文字セットのコード ページではありません</translation>
    </message>
    <message id="IDS_21712">
        <source>another value of the item that repeats it gives it otherwise</source>
        <translation>これを繰り返す項目の別の値が異なる値を示しています</translation>
    </message>
    <message id="IDS_21713">
        <source>the item's message class never has it</source>
        <translation>項目のメッセージ クラスはこの値を持ちません</translation>
    </message>
    <message id="IDS_21714">
        <source>its allocation is empty, unlike the item's other empty values</source>
        <translation>他の空の値と異なり、割り当てが空です</translation>
    </message>
    <message id="IDS_21715">
        <source>it holds the value of another property of the item</source>
        <translation>項目の別のプロパティの値を保持しています</translation>
    </message>
    <message id="IDS_21716">
        <source>its language's code page is not the one its RTF body is written in</source>
        <translation>その言語のコード ページが、RTF 本文の書かれたコード ページと一致しません</translation>
    </message>
    <message id="IDS_21721">
        <source>the two display names of its recipient differ</source>
        <translation>受信者の 2 つの表示名が異なります</translation>
    </message>
    <message id="IDS_21722">
        <source>the file's index page at offset %1 gives counts its tree does not have (its entry size, most entries, count or level): what it lists was not read; items may be missing or misplaced</source>
        <translation>オフセット %1 にあるファイルのインデックス ページは、そのツリーにない値 (エントリ サイズ、最大エントリ数、エントリ数またはレベル) を示しています。その内容は読み込まれませんでした。アイテムが欠落しているか、誤った場所にある可能性があります</translation>
    </message>
    <message id="IDS_21723">
        <source>its id is no standard property's, and the property beside it, of its type, is missing</source>
        <translation>その ID はどの標準プロパティのものでもなく、隣にある同じ型のプロパティが欠落しています</translation>
    </message>
    <message id="IDS_21724">
        <source>its bytes are not the size its property always has</source>
        <translation>そのバイト列は、そのプロパティが常に持つサイズではありません</translation>
    </message>
    <message id="IDS_21730">
        <source>it is gone while another value of the item gives it</source>
        <translation>項目の別の値が示しているのに、この値がありません</translation>
    </message>
    <message id="IDS_21693">
        <source>the value kept in subnode %1, which none of its records names</source>
        <translation>どのレコードも参照していないサブノード %1 の値</translation>
    </message>
    <message id="IDS_21694">
        <source>the value kept in subnode %1 of %2, which none of its records names</source>
        <translation>%2 の、どのレコードも参照していないサブノード %1 の値</translation>
    </message>
    <message id="IDS_21700">
        <source>Items whose blocks the block index disputes</source>
        <translation>ブロック索引と食い違うブロックを持つアイテム</translation>
    </message>
    <message id="IDS_21701">
        <source>Block %1 is stored as %2 bytes where the block index gives %3: what names it was read as stored</source>
        <translation>ブロック %1 は %2 バイトで格納されていますが、ブロック索引は %3 としています: これを指すものは格納どおりに読み取られました</translation>
    </message>
    <message id="IDS_21702">
        <source>Block %1 is named %2 times where the block index allows %3: which of the items naming it is damaged cannot be told</source>
        <translation>ブロック %1 は %2 回参照されていますが、ブロック索引が許すのは %3 回です: 参照するアイテムのどれが破損しているかは判別できません</translation>
    </message>
    <message id="IDS_21703">
        <source>Item naming it, in folder %1</source>
        <translation>これを参照するアイテム (フォルダー %1)</translation>
    </message>
    <message id="IDS_21704">
        <source>the file's index names page %3 at offset %1, where page %2 lies, an older or another page: what it lists was not read; items may be missing or misplaced</source>
        <translation>ファイルのインデックスはオフセット %1 のページ %3 を指していますが、そこにあるのは古いページまたは別のページ %2 です。その内容は読み込まれませんでした。アイテムが欠落しているか、誤った場所にある可能性があります</translation>
    </message>
    <message id="IDS_21725">
        <source>the values of %1 in full (they add up to less than its attachment size)</source>
        <translation>%1 の値の全体 (合計が添付ファイルのサイズに満たない)</translation>
    </message>
    <message id="IDS_21740">
        <source>Folder whose own data could not be read, written from an older copy of it: %1</source>
        <translation>自身のデータを読み取れなかったフォルダー (古いコピーから書き込み): %1</translation>
    </message>
</context>
</TS>
