<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-FileCopyrightText: 2026 The Zentiq developers -->
<!-- SPDX-License-Identifier: LGPL-2.1-or-later -->
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>FileChooser</name>
    <message>
        <source>Media files (%1)</source>
        <translation>ملفات الوسائط (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>كل الملفات (*)</translation>
    </message>
    <message>
        <source>Choose media files</source>
        <translation>اختر ملفات وسائط</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>File information</source>
        <translation>معلومات الملف</translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation>صيغة الملف:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Video stream</source>
        <translation>دفق الفيديو</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>المرماز:</translation>
    </message>
    <message>
        <source>Width x Height:</source>
        <translation>العرض × الارتفاع:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>نسبة الأبعاد:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>المدة:</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>معدل البت:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>معدل الإطارات:</translation>
    </message>
    <message>
        <source>Audio stream</source>
        <translation>دفق الصوت</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>القنوات:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>معدل العينات:</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Reader</name>
    <message>
        <source>No such file</source>
        <translation>الملف غير موجود</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>تم رفض الإذن</translation>
    </message>
    <message>
        <source>Too many symbolic links</source>
        <translation>روابط رمزية كثيرة جدًا</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>هذا مجلد</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>ليس ملفًا عاديًا</translation>
    </message>
    <message>
        <source>Empty file</source>
        <translation>ملف فارغ</translation>
    </message>
    <message>
        <source>Not a media file (unrecognised format)</source>
        <translation>ليس ملف وسائط (صيغة غير معروفة)</translation>
    </message>
    <message>
        <source>A still image, not a video or audio file</source>
        <translation>صورة ثابتة، وليست ملف فيديو أو صوت</translation>
    </message>
    <message>
        <source>A playlist or list of other files, which is not read</source>
        <translation>قائمة تشغيل أو قائمة بملفات أخرى، ولا تُقرأ</translation>
    </message>
    <message>
        <source>Refers to other files, which are not read</source>
        <translation>يشير إلى ملفات أخرى لا تُقرأ</translation>
    </message>
    <message>
        <source>No audio or video stream</source>
        <translation>لا يوجد تدفق صوت أو فيديو</translation>
    </message>
    <message>
        <source>No audio or video stream that could be identified</source>
        <translation>لا يوجد تدفق صوت أو فيديو يمكن التعرف عليه</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>نفدت الذاكرة</translation>
    </message>
    <message>
        <source>Damaged media file, or one with more than 20000 streams: its header asks for more memory than is given</source>
        <translation>ملف وسائط تالف، أو ملف فيه أكثر من 20000 تدفق: تطلب ترويسته ذاكرة أكثر مما هو متاح</translation>
    </message>
    <message>
        <source>Carries attached files larger than the reader reads (1 GiB)</source>
        <translation>يحمل ملفات مرفقة أكبر مما يقرؤه القارئ (1 GiB)</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>استغرقت قراءة الملف وقتًا طويلًا جدًا</translation>
    </message>
    <message>
        <source>Damaged or truncated media file</source>
        <translation>ملف وسائط تالف أو مقطوع</translation>
    </message>
    <message>
        <source>Its headers are larger than the reader reads</source>
        <translation>ترويساته أكبر مما يقرؤه القارئ</translation>
    </message>
    <message>
        <source>The media reader could not be started</source>
        <translation>تعذّر تشغيل قارئ الوسائط</translation>
    </message>
    <message>
        <source>No file asked for</source>
        <translation>لم يُطلب أي ملف</translation>
    </message>
    <message>
        <source>The media reader was stopped for doing what a reader of files may not do</source>
        <translation>أُوقف قارئ الوسائط لأنه فعل ما لا يجوز لقارئ الملفات فعله</translation>
    </message>
    <message>
        <source>The media reader stopped while reading the file</source>
        <translation>توقف قارئ الوسائط أثناء قراءة الملف</translation>
    </message>
</context>
<context>
    <name>SelectionWindow</name>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>المجلد</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>الصيغة</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>المدة</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Media files</source>
        <translation>ملفات الوسائط</translation>
    </message>
    <message>
        <source>Reading…</source>
        <translation>جارٍ القراءة…</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>تعذّرت قراءته</translation>
    </message>
    <message>
        <source>Read %1 of %2 files</source>
        <translation>قُرئ %1 من %2 ملفات</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 ملفات</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Print what the dialog shows, then close it.</source>
        <translation>يطبع ما يعرضه مربع الحوار ثم يغلقه.</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Media files to show.</source>
        <translation>ملفات الوسائط المراد عرضها.</translation>
    </message>
    <message>
        <source>no file given; see --help</source>
        <translation>لم يُحدَّد أي ملف؛ انظر --help</translation>
    </message>
    <message>
        <source>no screen to show the dialog on; use --print or --screenshot PNG, which work without one</source>
        <translation>لا توجد شاشة لعرض مربع الحوار عليها؛ استخدم --print أو --screenshot PNG، فهما يعملان دونها</translation>
    </message>
    <message>
        <source>Save a picture of the dialog, then close it. The name must end in .png; with several files, a number is put before it (shot-1.png, ...). A file already there is replaced only if it is a PNG picture.</source>
        <translation>يحفظ صورة لمربع الحوار ثم يغلقه. يجب أن ينتهي الاسم بـ .png؛ ومع عدة ملفات يوضع رقم قبله (shot-1.png، ...). لا يُستبدل ملف موجود إلا إذا كان صورة PNG.</translation>
    </message>
    <message>
        <source>Shows the format and streams of media files.</source>
        <translation>يعرض صيغة ملفات الوسائط ومساراتها.</translation>
    </message>
    <message>
        <source>Exit status:
  0  every file was shown
  1  a file could not be read, or the output or a picture
     could not be written
  2  a usage error: an unknown option, no file, a refused
     picture name</source>
        <translation>حالة الخروج:
  0  عُرضت كل الملفات
  1  تعذّرت قراءة ملف، أو تعذّرت كتابة المخرجات أو صورة
  2  خطأ في الاستخدام: خيار غير معروف، لا ملف، اسم صورة مرفوض</translation>
    </message>
    <message>
        <source>[--] FILE...</source>
        <translation>[--] ملف...</translation>
    </message>
    <message>
        <source>Print what is known of each file as one JSON array, for scripts; starts no dialog.</source>
        <translation>يطبع ما هو معروف عن كل ملف كمصفوفة JSON واحدة، للبرامج النصية؛ لا يفتح أي مربع حوار.</translation>
    </message>
    <message>
        <source>--print, --screenshot and --json need no display and use none.
Every argument after -- is a file. Qt&apos;s own command-line options
are not taken, before -- or after it; its environment variables are.</source>
        <translation>لا يحتاج --print و--screenshot و--json إلى شاشة ولا تستخدمها.
كل وسيط بعد -- ملف. لا تُقبل خيارات سطر الأوامر الخاصة بـ Qt
لا قبل -- ولا بعده؛ أما متغيرات بيئته فتُقبل.</translation>
    </message>
    <message>
        <source>--json goes with neither --print nor --screenshot</source>
        <translation>لا يُستخدم --json مع --print ولا مع --screenshot</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>نسخ الكل</translation>
    </message>
</context>
<context>
    <name>Zentiq::Gui::FileInfoDialog</name>
    <message numerus="yes">
        <source>%1 sec</source>
        <translation>
            <numerusform>%1 ث</numerusform>
            <numerusform>%1 ث</numerusform>
            <numerusform>%1 ث</numerusform>
            <numerusform>%1 ث</numerusform>
            <numerusform>%1 ث</numerusform>
            <numerusform>%1 ث</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Zentiq::Util</name>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
</context>
</TS>
