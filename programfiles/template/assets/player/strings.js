// The player's interface texts in the twenty languages of languages.xml,
// keyed by the language codes found there. Each list follows KEYS.
(function (exports) {
  'use strict';

  const KEYS = ['first', 'previous', 'next', 'last', 'back', 'forward', 'zoom', 'autoflip', 'search', 'highlight',
    'bookmark', 'notes', 'fullscreen', 'sound', 'help', 'info', 'toc', 'thumbs', 'email', 'sns', 'print', 'pdf',
    'download', 'issues', 'setting', 'about', 'close', 'password', 'ok', 'cancel', 'wrongPassword', 'noResults', 'resultCount',
    'zoomTip', 'flipTip', 'missing', 'singlePage', 'doublePage', 'entirePdf', 'pdfFromDisk',
    'zoomIn', 'zoomOut', 'zoomFit', 'previousHit', 'nextHit', 'goToPage', 'book', 'goToPageNumber',
    'noContents', 'page', 'pageNumber', 'noIssues'];

  const TEXTS = {
    eng: ['First page', 'Previous page', 'Next page', 'Last page', 'Back', 'Forward', 'Zoom', 'Auto flip', 'Search',
      'Highlight', 'Bookmarks', 'Notes', 'Full screen', 'Sound', 'Help', 'Information', 'Table of contents',
      'Thumbnails', 'Share by e-mail', 'Share', 'Print', 'Save as PDF', 'Download', 'Library', 'Language', 'About',
      'Close', 'Please enter the password', 'OK', 'Cancel', 'Wrong password', 'Nothing found', 'Results: %1', 'Click to zoom',
      'Click or drag the corner to turn the page', 'Some parts of this book could not be read', 'This page',
      'These two pages', 'The whole book',
      'The browser does not let a book opened from disk read its own pictures, so it cannot save them as PDF. Open the book over http instead, e.g. run python3 -m http.server in the book folder and go to http://localhost:8000/.',
      'Zoom in', 'Zoom out', 'Fit to screen', 'Previous result', 'Next result', 'Go to page', 'Book', 'Go to page %1',
      'This book has no table of contents', 'Page %1', 'Page number', 'This book has no library'],
    chs: ['首页', '上一页', '下一页', '末页', '后退', '前进', '缩放', '自动翻页', '搜索', '高亮', '书签', '笔记', '全屏',
      '声音', '帮助', '信息', '目录', '缩略图', '通过电子邮件分享', '分享', '打印', '另存为 PDF', '下载', '书库', '语言',
      '关于', '关闭', '请输入密码', '确定', '取消', '密码错误', '未找到', '结果：%1', '单击缩放', '单击或拖动页角翻页',
      '本书的部分内容无法读取', '本页', '这两页', '整本书',
      '浏览器不允许从磁盘打开的书读取自身的图片，因此无法另存为 PDF。请通过 http 打开本书，例如在书的文件夹中运行 python3 -m http.server，然后访问 http://localhost:8000/。',
      '放大', '缩小', '适合屏幕', '上一个结果', '下一个结果', '转到页', '书', '转到第 %1 页',
      '本书没有目录', '第 %1 页', '页码', '本书没有书库'],
    cht: ['首頁', '上一頁', '下一頁', '末頁', '後退', '前進', '縮放', '自動翻頁', '搜尋', '標示', '書籤', '筆記', '全螢幕',
      '聲音', '說明', '資訊', '目錄', '縮圖', '以電子郵件分享', '分享', '列印', '另存為 PDF', '下載', '書庫', '語言',
      '關於', '關閉', '請輸入密碼', '確定', '取消', '密碼錯誤', '找不到', '結果：%1', '按一下縮放', '按一下或拖曳頁角翻頁',
      '本書的部分內容無法讀取', '本頁', '這兩頁', '整本書',
      '瀏覽器不允許從磁碟開啟的書讀取自身的圖片，因此無法另存為 PDF。請透過 http 開啟本書，例如在書的資料夾中執行 python3 -m http.server，然後前往 http://localhost:8000/。',
      '放大', '縮小', '符合螢幕', '上一個結果', '下一個結果', '跳至頁', '書', '跳至第 %1 頁',
      '本書沒有目錄', '第 %1 頁', '頁碼', '本書沒有書庫'],
    fra: ['Première page', 'Page précédente', 'Page suivante', 'Dernière page', 'Retour', 'Avancer', 'Zoom',
      'Défilement automatique', 'Rechercher', 'Surligner', 'Signets', 'Notes', 'Plein écran', 'Son', 'Aide',
      'Informations', 'Table des matières', 'Miniatures', 'Partager par e-mail', 'Partager', 'Imprimer',
      'Enregistrer en PDF', 'Télécharger', 'Bibliothèque', 'Langue', 'À propos', 'Fermer',
      'Veuillez saisir le mot de passe', 'OK', 'Annuler', 'Mot de passe incorrect', 'Aucun résultat', 'Résultats : %1',
      'Cliquez pour zoomer', 'Cliquez ou tirez le coin pour tourner la page',
      'Certaines parties de ce livre sont illisibles', 'Cette page', 'Ces deux pages', 'Le livre entier',
      'Le navigateur ne permet pas à un livre ouvert depuis le disque de lire ses propres images : impossible de les enregistrer en PDF. Ouvrez plutôt le livre par http, par exemple en lançant python3 -m http.server dans le dossier du livre, puis en allant sur http://localhost:8000/.',
      'Agrandir', 'Réduire', 'Ajuster à l’écran', 'Résultat précédent', 'Résultat suivant', 'Aller à la page', 'Livre', 'Aller à la page %1',
      'Ce livre n’a pas de table des matières', 'Page %1', 'Numéro de page', 'Ce livre n’a pas de bibliothèque'],
    ptg: ['Primeira página', 'Página anterior', 'Próxima página', 'Última página', 'Voltar', 'Avançar', 'Zoom',
      'Virar automaticamente', 'Pesquisar', 'Destacar', 'Marcadores', 'Notas', 'Tela cheia', 'Som', 'Ajuda',
      'Informações', 'Sumário', 'Miniaturas', 'Compartilhar por e-mail', 'Compartilhar', 'Imprimir',
      'Salvar como PDF', 'Baixar', 'Biblioteca', 'Idioma', 'Sobre', 'Fechar', 'Digite a senha', 'OK', 'Cancelar',
      'Senha incorreta', 'Nada encontrado', 'Resultados: %1', 'Clique para ampliar', 'Clique ou arraste o canto para virar a página',
      'Algumas partes deste livro não puderam ser lidas', 'Esta página', 'Estas duas páginas', 'O livro inteiro',
      'O navegador não permite que um livro aberto do disco leia as próprias imagens, por isso não é possível salvá-las como PDF. Abra o livro via http, por exemplo executando python3 -m http.server na pasta do livro e acessando http://localhost:8000/.',
      'Ampliar', 'Reduzir', 'Ajustar à tela', 'Resultado anterior', 'Próximo resultado', 'Ir para a página', 'Livro', 'Ir para a página %1',
      'Este livro não tem sumário', 'Página %1', 'Número da página', 'Este livro não tem biblioteca'],
    deu: ['Erste Seite', 'Vorherige Seite', 'Nächste Seite', 'Letzte Seite', 'Zurück', 'Vorwärts', 'Zoom',
      'Automatisch blättern', 'Suchen', 'Markieren', 'Lesezeichen', 'Notizen', 'Vollbild', 'Ton', 'Hilfe',
      'Information', 'Inhaltsverzeichnis', 'Miniaturansichten', 'Per E-Mail teilen', 'Teilen', 'Drucken',
      'Als PDF speichern', 'Herunterladen', 'Bibliothek', 'Sprache', 'Über', 'Schließen',
      'Bitte geben Sie das Passwort ein', 'OK', 'Abbrechen', 'Falsches Passwort', 'Nichts gefunden', 'Treffer: %1',
      'Zum Vergrößern klicken', 'Klicken oder die Ecke ziehen, um umzublättern',
      'Teile dieses Buches konnten nicht gelesen werden', 'Diese Seite', 'Diese beiden Seiten', 'Das ganze Buch',
      'Der Browser lässt ein von der Festplatte geöffnetes Buch seine eigenen Bilder nicht lesen, daher kann es sie nicht als PDF speichern. Öffnen Sie das Buch stattdessen über http, z. B. mit python3 -m http.server im Buchordner und dann http://localhost:8000/.',
      'Vergrößern', 'Verkleinern', 'An Bildschirm anpassen', 'Vorheriger Treffer', 'Nächster Treffer', 'Gehe zu Seite', 'Buch', 'Gehe zu Seite %1',
      'Dieses Buch hat kein Inhaltsverzeichnis', 'Seite %1', 'Seitenzahl', 'Dieses Buch hat keine Bibliothek'],
    jpn: ['最初のページ', '前のページ', '次のページ', '最後のページ', '戻る', '進む', 'ズーム', '自動めくり', '検索',
      'ハイライト', 'しおり', 'メモ', '全画面', 'サウンド', 'ヘルプ', '情報', '目次', 'サムネイル', 'メールで共有', '共有',
      '印刷', 'PDF として保存', 'ダウンロード', 'ライブラリ', '言語', 'このブックについて', '閉じる',
      'パスワードを入力してください', 'OK', 'キャンセル', 'パスワードが違います', '見つかりません', '結果: %1 件', 'クリックでズーム',
      'クリックまたは角をドラッグしてページをめくる', 'このブックの一部を読み込めませんでした', 'このページ',
      'この 2 ページ', 'ブック全体',
      'ブラウザーはディスクから開いたブックに自身の画像の読み込みを許可しないため、PDF として保存できません。http でブックを開いてください（例: ブックのフォルダーで python3 -m http.server を実行し、http://localhost:8000/ を開く）。',
      '拡大', '縮小', '画面に合わせる', '前の結果', '次の結果', 'ページへ移動', '本', '%1 ページへ移動',
      'このブックには目次がありません', '%1 ページ', 'ページ番号', 'このブックにはライブラリがありません'],
    esn: ['Primera página', 'Página anterior', 'Página siguiente', 'Última página', 'Atrás', 'Adelante', 'Zoom',
      'Pasar automáticamente', 'Buscar', 'Resaltar', 'Marcadores', 'Notas', 'Pantalla completa', 'Sonido', 'Ayuda',
      'Información', 'Índice', 'Miniaturas', 'Compartir por correo', 'Compartir', 'Imprimir', 'Guardar como PDF',
      'Descargar', 'Biblioteca', 'Idioma', 'Acerca de', 'Cerrar', 'Introduzca la contraseña', 'Aceptar', 'Cancelar',
      'Contraseña incorrecta', 'No se encontró nada', 'Resultados: %1', 'Haga clic para ampliar',
      'Haga clic o arrastre la esquina para pasar la página', 'Algunas partes de este libro no se pudieron leer',
      'Esta página', 'Estas dos páginas', 'El libro entero',
      'El navegador no permite que un libro abierto desde el disco lea sus propias imágenes, así que no se pueden guardar como PDF. Abra el libro por http, por ejemplo ejecutando python3 -m http.server en la carpeta del libro y abriendo http://localhost:8000/.',
      'Acercar', 'Alejar', 'Ajustar a la pantalla', 'Resultado anterior', 'Resultado siguiente', 'Ir a la página', 'Libro', 'Ir a la página %1',
      'Este libro no tiene índice', 'Página %1', 'Número de página', 'Este libro no tiene biblioteca'],
    nld: ['Eerste pagina', 'Vorige pagina', 'Volgende pagina', 'Laatste pagina', 'Terug', 'Vooruit', 'Zoom',
      'Automatisch bladeren', 'Zoeken', 'Markeren', 'Bladwijzers', 'Notities', 'Volledig scherm', 'Geluid', 'Help',
      'Informatie', 'Inhoudsopgave', 'Miniaturen', 'Delen per e-mail', 'Delen', 'Afdrukken', 'Opslaan als PDF',
      'Downloaden', 'Bibliotheek', 'Taal', 'Over', 'Sluiten', 'Voer het wachtwoord in', 'OK', 'Annuleren',
      'Onjuist wachtwoord', 'Niets gevonden', 'Resultaten: %1', 'Klik om te zoomen', 'Klik of sleep de hoek om de pagina om te slaan',
      'Delen van dit boek konden niet worden gelezen', 'Deze pagina', "Deze twee pagina's", 'Het hele boek',
      'De browser laat een boek dat van schijf is geopend zijn eigen afbeeldingen niet lezen, dus opslaan als PDF kan niet. Open het boek via http, bijvoorbeeld met python3 -m http.server in de map van het boek en daarna http://localhost:8000/.',
      'Inzoomen', 'Uitzoomen', 'Aanpassen aan scherm', 'Vorig resultaat', 'Volgend resultaat', 'Ga naar pagina', 'Boek', 'Ga naar pagina %1',
      'Dit boek heeft geen inhoudsopgave', 'Pagina %1', 'Paginanummer', 'Dit boek heeft geen bibliotheek'],
    rus: ['Первая страница', 'Предыдущая страница', 'Следующая страница', 'Последняя страница', 'Назад', 'Вперёд',
      'Масштаб', 'Автолистание', 'Поиск', 'Выделить', 'Закладки', 'Заметки', 'Во весь экран', 'Звук', 'Справка',
      'Информация', 'Содержание', 'Миниатюры', 'Отправить по почте', 'Поделиться', 'Печать', 'Сохранить как PDF',
      'Скачать', 'Библиотека', 'Язык', 'О книге', 'Закрыть', 'Введите пароль', 'ОК', 'Отмена', 'Неверный пароль',
      'Ничего не найдено', 'Результаты: %1', 'Щёлкните для увеличения', 'Щёлкните или потяните за угол, чтобы перевернуть страницу',
      'Часть книги не удалось прочитать', 'Эта страница', 'Эти две страницы', 'Вся книга',
      'Браузер не позволяет книге, открытой с диска, читать собственные изображения, поэтому сохранить их в PDF нельзя. Откройте книгу по http, например запустите python3 -m http.server в папке книги и перейдите на http://localhost:8000/.',
      'Увеличить', 'Уменьшить', 'По размеру экрана', 'Предыдущий результат', 'Следующий результат', 'Перейти к странице', 'Книга', 'Перейти на страницу %1',
      'В этой книге нет содержания', 'Страница %1', 'Номер страницы', 'У этой книги нет библиотеки'],
    arb: ['الصفحة الأولى', 'الصفحة السابقة', 'الصفحة التالية', 'الصفحة الأخيرة', 'رجوع', 'تقدم', 'تكبير',
      'تقليب تلقائي', 'بحث', 'تظليل', 'الإشارات المرجعية', 'ملاحظات', 'ملء الشاشة', 'الصوت', 'تعليمات', 'معلومات',
      'جدول المحتويات', 'صور مصغرة', 'مشاركة بالبريد الإلكتروني', 'مشاركة', 'طباعة', 'حفظ بصيغة PDF', 'تنزيل',
      'المكتبة', 'اللغة', 'حول', 'إغلاق', 'الرجاء إدخال كلمة المرور', 'موافق', 'إلغاء', 'كلمة المرور غير صحيحة',
      'لم يتم العثور على شيء', 'النتائج: %1', 'انقر للتكبير', 'انقر أو اسحب الزاوية لقلب الصفحة', 'تعذرت قراءة بعض أجزاء هذا الكتاب',
      'هذه الصفحة', 'هاتان الصفحتان', 'الكتاب كله',
      'لا يسمح المتصفح لكتاب مفتوح من القرص بقراءة صوره، لذا لا يمكن حفظها بصيغة PDF. افتح الكتاب عبر http، مثلاً بتشغيل python3 -m http.server في مجلد الكتاب ثم فتح http://localhost:8000/.',
      'تكبير', 'تصغير', 'ملاءمة للشاشة', 'النتيجة السابقة', 'النتيجة التالية', 'الانتقال إلى الصفحة', 'الكتاب', 'الانتقال إلى الصفحة %1',
      'لا يحتوي هذا الكتاب على جدول محتويات', 'الصفحة %1', 'رقم الصفحة', 'لا توجد مكتبة لهذا الكتاب'],
    kor: ['첫 페이지', '이전 페이지', '다음 페이지', '마지막 페이지', '뒤로', '앞으로', '확대/축소', '자동 넘기기', '검색',
      '강조', '책갈피', '메모', '전체 화면', '소리', '도움말', '정보', '목차', '미리 보기', '이메일로 공유', '공유', '인쇄',
      'PDF로 저장', '다운로드', '라이브러리', '언어', '정보 보기', '닫기', '암호를 입력하세요', '확인', '취소',
      '암호가 틀렸습니다', '찾을 수 없습니다', '결과: %1개', '클릭하여 확대', '클릭하거나 모서리를 끌어 페이지 넘기기',
      '이 책의 일부를 읽을 수 없습니다', '이 페이지', '이 두 페이지', '책 전체',
      '브라우저는 디스크에서 연 책이 자신의 그림을 읽도록 허용하지 않으므로 PDF로 저장할 수 없습니다. http로 책을 여세요. 예: 책 폴더에서 python3 -m http.server를 실행하고 http://localhost:8000/을 엽니다.',
      '확대', '축소', '화면에 맞추기', '이전 결과', '다음 결과', '페이지로 이동', '책', '%1페이지로 이동',
      '이 책에는 목차가 없습니다', '%1페이지', '페이지 번호', '이 책에는 라이브러리가 없습니다'],
    ita: ['Prima pagina', 'Pagina precedente', 'Pagina successiva', 'Ultima pagina', 'Indietro', 'Avanti', 'Zoom',
      'Sfoglia automaticamente', 'Cerca', 'Evidenzia', 'Segnalibri', 'Note', 'Schermo intero', 'Audio', 'Guida',
      'Informazioni', 'Indice', 'Miniature', 'Condividi via e-mail', 'Condividi', 'Stampa', 'Salva come PDF',
      'Scarica', 'Biblioteca', 'Lingua', 'Informazioni sul libro', 'Chiudi', 'Inserire la password', 'OK', 'Annulla',
      'Password errata', 'Nessun risultato', 'Risultati: %1', "Fare clic per ingrandire",
      "Fare clic o trascinare l'angolo per girare pagina", 'Alcune parti di questo libro non sono leggibili',
      'Questa pagina', 'Queste due pagine', "L'intero libro",
      'Il browser non consente a un libro aperto dal disco di leggere le proprie immagini, quindi non è possibile salvarle in PDF. Aprire il libro tramite http, ad esempio eseguendo python3 -m http.server nella cartella del libro e aprendo http://localhost:8000/.',
      'Ingrandisci', 'Riduci', 'Adatta allo schermo', 'Risultato precedente', 'Risultato successivo', 'Vai alla pagina', 'Libro', 'Vai alla pagina %1',
      'Questo libro non ha un indice', 'Pagina %1', 'Numero di pagina', 'Questo libro non ha una biblioteca'],
    nor: ['Første side', 'Forrige side', 'Neste side', 'Siste side', 'Tilbake', 'Fremover', 'Zoom', 'Bla automatisk',
      'Søk', 'Uthev', 'Bokmerker', 'Notater', 'Fullskjerm', 'Lyd', 'Hjelp', 'Informasjon', 'Innhold', 'Miniatyrer',
      'Del på e-post', 'Del', 'Skriv ut', 'Lagre som PDF', 'Last ned', 'Bibliotek', 'Språk', 'Om', 'Lukk',
      'Skriv inn passordet', 'OK', 'Avbryt', 'Feil passord', 'Ingen treff', 'Treff: %1', 'Klikk for å zoome',
      'Klikk eller dra hjørnet for å bla om', 'Deler av denne boken kunne ikke leses', 'Denne siden',
      'Disse to sidene', 'Hele boken',
      'Nettleseren lar ikke en bok som er åpnet fra disk, lese sine egne bilder, så de kan ikke lagres som PDF. Åpne boken over http, for eksempel med python3 -m http.server i bokens mappe og deretter http://localhost:8000/.',
      'Zoom inn', 'Zoom ut', 'Tilpass skjermen', 'Forrige treff', 'Neste treff', 'Gå til side', 'Bok', 'Gå til side %1',
      'Denne boken har ingen innholdsfortegnelse', 'Side %1', 'Sidenummer', 'Denne boken har ikke noe bibliotek'],
    heb: ['עמוד ראשון', 'עמוד קודם', 'עמוד הבא', 'עמוד אחרון', 'אחורה', 'קדימה', 'זום', 'דפדוף אוטומטי', 'חיפוש',
      'הדגשה', 'סימניות', 'הערות', 'מסך מלא', 'צליל', 'עזרה', 'מידע', 'תוכן עניינים', 'תמונות ממוזערות',
      'שיתוף בדוא"ל', 'שיתוף', 'הדפסה', 'שמירה כ-PDF', 'הורדה', 'ספרייה', 'שפה', 'אודות', 'סגירה', 'נא להזין סיסמה',
      'אישור', 'ביטול', 'סיסמה שגויה', 'לא נמצא דבר', 'תוצאות: %1', 'לחצו להגדלה', 'לחצו או גררו את הפינה כדי להפוך דף',
      'חלקים מהספר לא נקראו', 'עמוד זה', 'שני העמודים האלה', 'הספר כולו',
      'הדפדפן אינו מאפשר לספר שנפתח מהדיסק לקרוא את התמונות שלו, ולכן אי אפשר לשמור אותן כ-PDF. פתחו את הספר דרך http, למשל הריצו python3 -m http.server בתיקיית הספר ופתחו את http://localhost:8000/.',
      'הגדלה', 'הקטנה', 'התאמה למסך', 'התוצאה הקודמת', 'התוצאה הבאה', 'מעבר לעמוד', 'ספר', 'מעבר לעמוד %1',
      'לספר זה אין תוכן עניינים', 'עמוד %1', 'מספר עמוד', 'לספר זה אין ספרייה'],
    sve: ['Första sidan', 'Föregående sida', 'Nästa sida', 'Sista sidan', 'Bakåt', 'Framåt', 'Zooma', 'Bläddra automatiskt',
      'Sök', 'Markera', 'Bokmärken', 'Anteckningar', 'Helskärm', 'Ljud', 'Hjälp', 'Information', 'Innehåll',
      'Miniatyrer', 'Dela via e-post', 'Dela', 'Skriv ut', 'Spara som PDF', 'Ladda ner', 'Bibliotek', 'Språk', 'Om',
      'Stäng', 'Ange lösenordet', 'OK', 'Avbryt', 'Fel lösenord', 'Inget hittades', 'Träffar: %1', 'Klicka för att zooma',
      'Klicka eller dra i hörnet för att bläddra', 'Delar av boken kunde inte läsas', 'Den här sidan',
      'De här två sidorna', 'Hela boken',
      'Webbläsaren låter inte en bok som öppnats från disk läsa sina egna bilder, så de kan inte sparas som PDF. Öppna boken via http, till exempel med python3 -m http.server i bokens mapp och sedan http://localhost:8000/.',
      'Zooma in', 'Zooma ut', 'Anpassa till skärmen', 'Föregående träff', 'Nästa träff', 'Gå till sida', 'Bok', 'Gå till sida %1',
      'Den här boken har ingen innehållsförteckning', 'Sida %1', 'Sidnummer', 'Den här boken har inget bibliotek'],
    den: ['Første side', 'Forrige side', 'Næste side', 'Sidste side', 'Tilbage', 'Frem', 'Zoom', 'Bladr automatisk',
      'Søg', 'Fremhæv', 'Bogmærker', 'Noter', 'Fuld skærm', 'Lyd', 'Hjælp', 'Information', 'Indhold', 'Miniaturer',
      'Del via e-mail', 'Del', 'Udskriv', 'Gem som PDF', 'Download', 'Bibliotek', 'Sprog', 'Om', 'Luk',
      'Indtast adgangskoden', 'OK', 'Annuller', 'Forkert adgangskode', 'Intet fundet', 'Resultater: %1', 'Klik for at zoome',
      'Klik eller træk hjørnet for at bladre', 'Dele af bogen kunne ikke læses', 'Denne side', 'Disse to sider',
      'Hele bogen',
      'Browseren lader ikke en bog, der er åbnet fra disken, læse sine egne billeder, så de kan ikke gemmes som PDF. Åbn bogen via http, f.eks. med python3 -m http.server i bogens mappe og derefter http://localhost:8000/.',
      'Zoom ind', 'Zoom ud', 'Tilpas til skærmen', 'Forrige resultat', 'Næste resultat', 'Gå til side', 'Bog', 'Gå til side %1',
      'Denne bog har ingen indholdsfortegnelse', 'Side %1', 'Sidenummer', 'Denne bog har intet bibliotek'],
    hun: ['Első oldal', 'Előző oldal', 'Következő oldal', 'Utolsó oldal', 'Vissza', 'Előre', 'Nagyítás',
      'Automatikus lapozás', 'Keresés', 'Kiemelés', 'Könyvjelzők', 'Jegyzetek', 'Teljes képernyő', 'Hang', 'Súgó',
      'Információ', 'Tartalomjegyzék', 'Miniatűrök', 'Megosztás e-mailben', 'Megosztás', 'Nyomtatás',
      'Mentés PDF-ként', 'Letöltés', 'Könyvtár', 'Nyelv', 'Névjegy', 'Bezárás', 'Adja meg a jelszót', 'OK', 'Mégse',
      'Hibás jelszó', 'Nincs találat', 'Találatok: %1', 'Kattintson a nagyításhoz', 'Kattintson vagy húzza a sarkot a lapozáshoz',
      'A könyv egyes részei nem olvashatók', 'Ez az oldal', 'Ez a két oldal', 'Az egész könyv',
      'A böngésző nem engedi, hogy a lemezről megnyitott könyv beolvassa a saját képeit, ezért nem menthetők PDF-ként. Nyissa meg a könyvet http-n keresztül, például futtassa a python3 -m http.server parancsot a könyv mappájában, majd nyissa meg a http://localhost:8000/ címet.',
      'Nagyítás', 'Kicsinyítés', 'Képernyőhöz igazítás', 'Előző találat', 'Következő találat', 'Ugrás oldalra', 'Könyv', 'Ugrás a(z) %1. oldalra',
      'Ennek a könyvnek nincs tartalomjegyzéke', '%1. oldal', 'Oldalszám', 'Ennek a könyvnek nincs könyvtára'],
    tur: ['İlk sayfa', 'Önceki sayfa', 'Sonraki sayfa', 'Son sayfa', 'Geri', 'İleri', 'Yakınlaştır', 'Otomatik çevir',
      'Ara', 'Vurgula', 'Yer imleri', 'Notlar', 'Tam ekran', 'Ses', 'Yardım', 'Bilgi', 'İçindekiler',
      'Küçük resimler', 'E-posta ile paylaş', 'Paylaş', 'Yazdır', 'PDF olarak kaydet', 'İndir', 'Kitaplık', 'Dil',
      'Hakkında', 'Kapat', 'Lütfen parolayı girin', 'Tamam', 'İptal', 'Yanlış parola', 'Hiçbir şey bulunamadı', 'Sonuçlar: %1',
      'Yakınlaştırmak için tıklayın', 'Sayfayı çevirmek için tıklayın veya köşeyi sürükleyin',
      'Bu kitabın bazı bölümleri okunamadı', 'Bu sayfa', 'Bu iki sayfa', 'Kitabın tamamı',
      'Tarayıcı, diskten açılan bir kitabın kendi resimlerini okumasına izin vermiyor, bu yüzden PDF olarak kaydedilemiyor. Kitabı http üzerinden açın; örneğin kitap klasöründe python3 -m http.server komutunu çalıştırıp http://localhost:8000/ adresine gidin.',
      'Yakınlaştır', 'Uzaklaştır', 'Ekrana sığdır', 'Önceki sonuç', 'Sonraki sonuç', 'Sayfaya git', 'Kitap', '%1. sayfaya git',
      'Bu kitabın içindekiler tablosu yok', 'Sayfa %1', 'Sayfa numarası', 'Bu kitabın kitaplığı yok'],
    gre: ['Πρώτη σελίδα', 'Προηγούμενη σελίδα', 'Επόμενη σελίδα', 'Τελευταία σελίδα', 'Πίσω', 'Εμπρός', 'Ζουμ',
      'Αυτόματο γύρισμα', 'Αναζήτηση', 'Επισήμανση', 'Σελιδοδείκτες', 'Σημειώσεις', 'Πλήρης οθόνη', 'Ήχος',
      'Βοήθεια', 'Πληροφορίες', 'Περιεχόμενα', 'Μικρογραφίες', 'Κοινοποίηση με e-mail', 'Κοινοποίηση', 'Εκτύπωση',
      'Αποθήκευση ως PDF', 'Λήψη', 'Βιβλιοθήκη', 'Γλώσσα', 'Σχετικά', 'Κλείσιμο', 'Εισαγάγετε τον κωδικό', 'OK',
      'Άκυρο', 'Λάθος κωδικός', 'Δεν βρέθηκε τίποτα', 'Αποτελέσματα: %1', 'Κάντε κλικ για ζουμ',
      'Κάντε κλικ ή σύρετε τη γωνία για να γυρίσετε σελίδα', 'Ορισμένα μέρη του βιβλίου δεν διαβάστηκαν',
      'Αυτή η σελίδα', 'Αυτές οι δύο σελίδες', 'Ολόκληρο το βιβλίο',
      'Το πρόγραμμα περιήγησης δεν επιτρέπει σε ένα βιβλίο που ανοίχτηκε από τον δίσκο να διαβάσει τις εικόνες του, οπότε δεν μπορούν να αποθηκευτούν ως PDF. Ανοίξτε το βιβλίο μέσω http, π.χ. εκτελέστε python3 -m http.server στον φάκελο του βιβλίου και ανοίξτε το http://localhost:8000/.',
      'Μεγέθυνση', 'Σμίκρυνση', 'Προσαρμογή στην οθόνη', 'Προηγούμενο αποτέλεσμα', 'Επόμενο αποτέλεσμα', 'Μετάβαση στη σελίδα', 'Βιβλίο', 'Μετάβαση στη σελίδα %1',
      'Αυτό το βιβλίο δεν έχει πίνακα περιεχομένων', 'Σελίδα %1', 'Αριθμός σελίδας', 'Αυτό το βιβλίο δεν έχει βιβλιοθήκη'],
  };

  // The language tag of each interface language, for <html lang>.
  const LANGUAGE_TAGS = { eng: 'en', chs: 'zh-Hans', cht: 'zh-Hant', fra: 'fr', ptg: 'pt', deu: 'de', jpn: 'ja', esn: 'es', nld: 'nl', rus: 'ru', arb: 'ar', kor: 'ko', ita: 'it', nor: 'nb', heb: 'he', sve: 'sv', den: 'da', hun: 'hu', tur: 'tr', gre: 'el' };

  const RIGHT_TO_LEFT_SCRIPTS = ['arb', 'heb'];

  // { key: text } for a language code; unknown codes and missing texts fall
  // back to English.
  function interfaceTexts(code) {
    const list = TEXTS[String(code || '').toLowerCase()] || TEXTS.eng;
    const result = {};
    KEYS.forEach((key, i) => { result[key] = list[i] || TEXTS.eng[i]; });
    return result;
  }

  // The language tag of the texts interfaceTexts(code) gives.
  function languageTag(code) {
    return LANGUAGE_TAGS[String(code || '').toLowerCase()] || 'en';
  }

  // The reader's own choice of interface language, kept in the browser,
  // else the book's default. storage: the page's localStorage unless given.
  const LANGUAGE_KEY = 'quillora.language';
  function chosenLanguage(defaultCode, storage) {
    try {
      return (storage || self.localStorage).getItem(LANGUAGE_KEY) || defaultCode;
    } catch (e) {
      return defaultCode;  // storage refused (private mode, file:// rules)
    }
  }

  exports.LANGUAGE_KEY = LANGUAGE_KEY;
  exports.chosenLanguage = chosenLanguage;
  exports.INTERFACE_KEYS = KEYS;
  exports.languageTag = languageTag;
  exports.INTERFACE_LANGUAGES = Object.keys(TEXTS);
  exports.interfaceTexts = interfaceTexts;
  exports.isRightToLeftScript = (code) => RIGHT_TO_LEFT_SCRIPTS.includes(String(code || '').toLowerCase());
  exports.rawInterfaceTexts = (code) => TEXTS[code];
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
