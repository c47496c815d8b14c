<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BatchController</name>
    <message>
        <source>Undo the last rename</source>
        <translation>撤销上一次改名</translation>
    </message>
    <message>
        <source>Checking the entries…</source>
        <translation>正在检查条目…</translation>
    </message>
    <message>
        <source>Renaming…</source>
        <translation>正在改名…</translation>
    </message>
    <message>
        <source>Finish the batch</source>
        <translation>完成这批改名</translation>
    </message>
    <message>
        <source>Roll it back</source>
        <translation>全部恢复原名</translation>
    </message>
    <message>
        <source>No batch can run while it is there. Remove it? No file is touched: only the journal is removed, and the files stay where they are now.</source>
        <translation>它存在期间无法进行任何改名。要删除它吗？不会动任何文件：只删除日志，文件保持现在的名称。</translation>
    </message>
    <message>
        <source>Remove the journal</source>
        <translation>删除日志</translation>
    </message>
    <message>
        <source>Keep it</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>BatchProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>已完成 %1 / %2</translation>
    </message>
    <message>
        <source>Stopping after the current step…</source>
        <translation>当前一步完成后停止…</translation>
    </message>
</context>
<context>
    <name>FileListBox</name>
    <message>
        <source>Sort by name</source>
        <translation>按名称排序</translation>
    </message>
    <message>
        <source>Sort by modification time</source>
        <translation>按修改时间排序</translation>
    </message>
    <message>
        <source>Reverse order</source>
        <translation>倒转顺序</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>移除选中条目</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>清空列表</translation>
    </message>
    <message>
        <source>Sort by date taken</source>
        <translation>按拍摄时间排序</translation>
    </message>
    <message>
        <source>Photos and videos in the order they were taken (the date in a photo&apos;s EXIF data, a video&apos;s creation time). Files without such a date go by their modification time, among the others.</source>
        <translation>照片和视频按拍摄的先后排列（照片 EXIF 数据中的日期、视频的创建时间）。没有这种日期的文件按修改时间排在其他文件之间。</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>按大小排序</translation>
    </message>
    <message>
        <source>Smallest first. Folders and what cannot be read go last.</source>
        <translation>最小的在前。文件夹和无法读取的条目排在最后。</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Could not open %1 in a web browser.</source>
        <translation>无法在网页浏览器中打开 %1。</translation>
    </message>
    <message>
        <source>minimise</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ListSorter</name>
    <message>
        <source>Sorting…</source>
        <translation>正在排序…</translation>
    </message>
    <message>
        <source>Reading modification times…</source>
        <translation>正在读取修改时间…</translation>
    </message>
    <message>
        <source>Reading the dates taken…</source>
        <translation>正在读取拍摄时间…</translation>
    </message>
    <message>
        <source>Reading sizes…</source>
        <translation>正在读取大小…</translation>
    </message>
</context>
<context>
    <name>ProblemsDialog</name>
    <message>
        <source>%1 of %2 entries cannot be renamed as planned. Rename the other %3 and leave these as they are, or cancel and rename nothing?</source>
        <translation>%2 个条目中有 %1 个无法按计划改名。要为其余 %3 个改名并保留这些条目不变，还是取消、什么都不改？</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>条目</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>新名称</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>Rename the rest</source>
        <translation>为其余条目改名</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RenamePreview</name>
    <message>
        <source>%1
The base name cannot be used.</source>
        <translation>%1
该基础名称不能使用。</translation>
    </message>
    <message>
        <source>%1
New name: %2</source>
        <translation>%1
新名称：%2</translation>
    </message>
    <message>
        <source>The list is empty.</source>
        <translation>列表为空。</translation>
    </message>
    <message>
        <source>Entries: %1
The base name cannot be used.</source>
        <translation>条目：%1
该基础名称不能使用。</translation>
    </message>
    <message>
        <source>Entries: %1
First: %2
Last: %3
Problems: %4</source>
        <translation>条目：%1
第一个：%2
最后一个：%3
问题：%4</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>target exists</source>
        <translation>目标已存在</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>文件或文件夹不存在</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>没有权限</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>文件系统只读</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>正被占用</translation>
    </message>
    <message>
        <source>target is on another file system</source>
        <translation>目标位于另一个文件系统</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>名称过长</translation>
    </message>
    <message>
        <source>a folder on the path is missing or not a folder</source>
        <translation>路径中的某个文件夹不存在或不是文件夹</translation>
    </message>
    <message>
        <source>target is a folder</source>
        <translation>目标是文件夹</translation>
    </message>
    <message>
        <source>invalid target (a folder cannot move into itself)</source>
        <translation>目标无效（文件夹不能移入其自身）</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>this file system cannot do it without risk of replacing the target</source>
        <translation>此文件系统无法在不冒覆盖目标风险的情况下完成</translation>
    </message>
    <message>
        <source>the file is truncated or damaged</source>
        <translation>文件不完整或已损坏</translation>
    </message>
    <message>
        <source>the file was written by another version of this program</source>
        <translation>该文件由本程序的另一版本写入</translation>
    </message>
</context>
<context>
    <name>batch</name>
    <message>
        <source>skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>%1 of %2 entries were not renamed and keep their names:
</source>
        <translation>%2 个条目中有 %1 个未改名，保留原名：
</translation>
    </message>
    <message>
        <source>A batch that did not end waits to be finished or rolled back. Nothing was renamed.</source>
        <translation>有一批未结束的改名等待完成或恢复原名。未改名任何文件。</translation>
    </message>
    <message>
        <source>the journal is truncated or damaged</source>
        <translation>日志不完整或已损坏</translation>
    </message>
    <message>
        <source>the file is not a journal of this program</source>
        <translation>该文件不是本程序的日志</translation>
    </message>
    <message>
        <source>a line break</source>
        <translation>换行符</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>a NUL character</source>
        <translation>空字符（NUL）</translation>
    </message>
    <message>
        <source>a control character (U+%1)</source>
        <translation>控制字符（U+%1）</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot;</source>
        <translation>字符“%1”</translation>
    </message>
    <message>
        <source>The base name holds %1, which file names cannot hold. Nothing was renamed.</source>
        <translation>基础名称含有%1，文件名中不能出现该字符。未改名任何文件。</translation>
    </message>
    <message>
        <source>The base name holds a character that file names cannot hold.</source>
        <translation>基础名称含有文件名中不能出现的字符。</translation>
    </message>
    <message>
        <source>This entry is listed more than once; only its first listing is renamed.</source>
        <translation>该条目在列表中出现了多次；只为第一次出现的改名。</translation>
    </message>
    <message>
        <source>The file or folder no longer exists.</source>
        <translation>该文件或文件夹已不存在。</translation>
    </message>
    <message>
        <source>An earlier entry of the list gets the same new name.</source>
        <translation>列表中前面的条目会得到相同的新名称。</translation>
    </message>
    <message>
        <source>A file or folder with the new name already exists.</source>
        <translation>已存在使用该新名称的文件或文件夹。</translation>
    </message>
    <message>
        <source>The new name belongs to another entry of the list that is skipped and keeps its name.</source>
        <translation>新名称属于列表中另一个被跳过、保留原名的条目。</translation>
    </message>
    <message>
        <source>The new name is longer than the file system allows (255 bytes).</source>
        <translation>新名称超过了文件系统允许的长度（255 字节）。</translation>
    </message>
    <message>
        <source>The new path is longer than the system allows (4,095 bytes).</source>
        <translation>新路径超过了系统允许的长度（4,095 字节）。</translation>
    </message>
    <message>
        <source>The folder for the new name does not exist.</source>
        <translation>新名称所在的文件夹不存在。</translation>
    </message>
    <message>
        <source>A folder cannot be moved into itself.</source>
        <translation>文件夹不能移动到它自身之中。</translation>
    </message>
    <message>
        <source>The file at the renamed path is no longer the one the batch renamed.</source>
        <translation>改名后路径上的文件已不是这批改名所处理的那个文件。</translation>
    </message>
    <message>
        <source>The entry that holds the new name could not be renamed, so the name did not become free.</source>
        <translation>占用该新名称的条目未能改名，因此该名称没有空出来。</translation>
    </message>
    <message>
        <source>The system refused the rename.</source>
        <translation>系统拒绝了改名。</translation>
    </message>
    <message>
        <source>The batch was cancelled before this entry&apos;s turn.</source>
        <translation>在轮到该条目之前，这批改名已被取消。</translation>
    </message>
    <message>
        <source>The entry is under none of the names the batch recorded.</source>
        <translation>该条目不在这批改名所记录的任何名称之下。</translation>
    </message>
    <message>
        <source>A batch that did not end left a journal that cannot be read (%1). Nothing was changed. Its files may be under their old names, their new names or hidden names that begin with &quot;.seqrename-&quot;.</source>
        <translation>一批未结束的改名留下了无法读取的日志（%1）。未做任何更改。其中的文件可能是原名、新名，或以“.seqrename-”开头的隐藏名称。</translation>
    </message>
    <message numerus="yes">
        <source>A batch of %n entries did not end: the program stopped while it ran. Finish it (every entry to its new name) or roll it back (every entry to its old name)?</source>
        <translation>
            <numerusform>一批 %n 个条目的改名没有结束：程序在运行中停止了。要完成它（每个条目改为新名），还是全部恢复（每个条目改回原名）？</numerusform>
        </translation>
    </message>
    <message>
        <source>No batch waits for recovery.</source>
        <translation>没有等待恢复的改名。</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>cannot open the lock file in %1: %2</source>
        <translation>无法打开 %1 中的锁文件：%2</translation>
    </message>
    <message>
        <source>Another batch is running.</source>
        <translation>另一批改名正在进行。</translation>
    </message>
    <message>
        <source>cannot lock %1: %2</source>
        <translation>无法锁定 %1：%2</translation>
    </message>
    <message>
        <source>cannot write the journal in %1: %2</source>
        <translation>无法在 %1 中写入日志：%2</translation>
    </message>
    <message>
        <source>Cannot create the folder %1: %2</source>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 不是文件夹。</translation>
    </message>
    <message>
        <source>There is no batch to undo.</source>
        <translation>没有可撤销的改名。</translation>
    </message>
    <message>
        <source>The undo record cannot be read (%1).</source>
        <translation>无法读取撤销记录（%1）。</translation>
    </message>
    <message>
        <source>the journal was written by another version of this program (format %1)</source>
        <translation>日志由本程序的另一版本写入（格式 %1）</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 需要一个值。</translation>
    </message>
    <message>
        <source>--base is given more than once.</source>
        <translation>--base 给出了不止一次。</translation>
    </message>
    <message>
        <source>The base name is not valid UTF-8 text.</source>
        <translation>基础名称不是有效的 UTF-8 文本。</translation>
    </message>
    <message>
        <source>--recover takes finish, rollback or discard, not &quot;%1&quot;.</source>
        <translation>--recover 的值应为 finish、rollback 或 discard，而不是“%1”。</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;.</source>
        <translation>未知选项“%1”。</translation>
    </message>
    <message>
        <source>Give only one of --base, --undo and --recover.</source>
        <translation>--base、--undo 和 --recover 只能给出其中一个。</translation>
    </message>
    <message>
        <source>Nothing to do: give --base NAME and the paths, or --undo, or --recover.</source>
        <translation>无事可做：请给出 --base 名称和路径，或 --undo，或 --recover。</translation>
    </message>
    <message>
        <source>%1 takes no paths.</source>
        <translation>%1 不接受路径。</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2.</source>
        <translation>%1 不能与 %2 一起使用。</translation>
    </message>
    <message>
        <source>--recover cannot be combined with %1.</source>
        <translation>--recover 不能与 %1 一起使用。</translation>
    </message>
    <message>
        <source>No paths given: list them after the options, or give &quot;-&quot; to read them from standard input.</source>
        <translation>未给出路径：请在选项之后列出路径，或给出“-”从标准输入读取。</translation>
    </message>
    <message>
        <source>&quot;-&quot; (read the paths from standard input) must be the only path.</source>
        <translation>“-”（从标准输入读取路径）必须是唯一的路径。</translation>
    </message>
    <message>
        <source>-0 applies to paths read from standard input; give &quot;-&quot; as the only path.</source>
        <translation>-0 用于从标准输入读取的路径；请给出“-”作为唯一的路径。</translation>
    </message>
    <message>
        <source>An empty path was given.</source>
        <translation>给出了一个空路径。</translation>
    </message>
    <message>
        <source>A batch of %n entries was interrupted and waits for recovery, so nothing was renamed. Run &quot;seqrename --recover finish&quot; to complete it or &quot;seqrename --recover rollback&quot; to take it back.</source>
        <translation>一批 %n 个条目的改名被中断，正在等待恢复，因此未改名任何文件。运行“seqrename --recover finish”完成它，或运行“seqrename --recover rollback”撤回它。</translation>
    </message>
    <message>
        <source>Nothing was renamed. Check the files of that batch, then remove its journal with &quot;seqrename --recover discard&quot;.</source>
        <translation>未改名任何文件。请检查那批改名涉及的文件，然后用“seqrename --recover discard”删除它的日志。</translation>
    </message>
    <message>
        <source>Dry run: nothing was renamed.</source>
        <translation>试运行：未改名任何文件。</translation>
    </message>
    <message>
        <source>Dry run: nothing was renamed. %n of %1 entries have problems: without --yes the batch would not start, with --yes they would be skipped.</source>
        <translation>试运行：未改名任何文件。%1 个条目中有 %n 个存在问题：不加 --yes 这批改名不会开始，加上 --yes 则会跳过它们。</translation>
    </message>
    <message>
        <source>Not renamed because other entries of the batch have problems.</source>
        <translation>因这批中的其他条目存在问题而未改名。</translation>
    </message>
    <message>
        <source>Nothing was renamed: %n of %1 entries have problems. Add --yes to rename the rest and skip these.</source>
        <translation>未改名任何文件：%1 个条目中有 %n 个存在问题。加上 --yes 可为其余条目改名并跳过这些条目。</translation>
    </message>
    <message>
        <source>Interrupted: %n of %1 entries were not renamed. What was renamed can be taken back with &quot;seqrename --undo&quot;.</source>
        <translation>已中断：%1 个条目中有 %n 个未改名。已改名的可以用“seqrename --undo”撤回。</translation>
    </message>
    <message>
        <source>%n of %1 entries were not renamed.</source>
        <translation>%1 个条目中有 %n 个未改名。</translation>
    </message>
    <message>
        <source>Standard input holds a NUL byte, which no path can hold. For a list separated by NUL bytes (find -print0) add -0.</source>
        <translation>标准输入中含有 NUL 字节，路径中不能含有它。如果列表以 NUL 字节分隔（find -print0），请加上 -0。</translation>
    </message>
    <message>
        <source>No paths on standard input: nothing to rename.</source>
        <translation>标准输入中没有路径：没有要改名的文件。</translation>
    </message>
    <message>
        <source>The current folder cannot be read, so relative paths cannot be resolved; give absolute paths.</source>
        <translation>无法读取当前文件夹，因此无法解析相对路径；请给出绝对路径。</translation>
    </message>
    <message>
        <source>There is no batch to undo.</source>
        <translation>没有可撤销的改名。</translation>
    </message>
    <message>
        <source>No interrupted batch waits for recovery.</source>
        <translation>没有等待恢复的中断改名。</translation>
    </message>
    <message>
        <source>It is never acted on blindly. Check the files of that batch, then remove the journal with &quot;seqrename --recover discard&quot;.</source>
        <translation>程序绝不会盲目地按它操作。请检查那批改名涉及的文件，然后用“seqrename --recover discard”删除日志。</translation>
    </message>
    <message>
        <source>The unreadable journal was removed; no file was touched.</source>
        <translation>已删除无法读取的日志；未动任何文件。</translation>
    </message>
    <message>
        <source>The journal of the interrupted batch is readable and is not discarded: finish the batch or roll it back.</source>
        <translation>被中断的那批改名的日志可以读取，因此不会删除：请完成这批改名或全部恢复原名。</translation>
    </message>
    <message>
        <source>%n of %1 entries of the interrupted batch could not be put in place.</source>
        <translation>被中断的那批改名中，%1 个条目有 %n 个未能归位。</translation>
    </message>
    <message>
        <source>Try &quot;seqrename --help&quot; for more information.</source>
        <translation>运行“seqrename --help”了解更多信息。</translation>
    </message>
    <message>
        <source>Cannot read standard input: %1</source>
        <translation>无法读取标准输入：%1</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>not done</source>
        <translation>未执行</translation>
    </message>
    <message>
        <source>--sort takes name, time, taken or size, not &quot;%1&quot;.</source>
        <translation>--sort 的取值为 name、time、taken 或 size，而不是“%1”。</translation>
    </message>
    <message>
        <source>Usage:
  seqrename --base NAME [--sort KEY] [--reverse] [--no-zero] [--dry-run] [--yes]
            [--json] [--] PATH...
  seqrename --base NAME [-0] [options] -
  seqrename --undo [--dry-run] [--yes] [--json]
  seqrename --recover finish|rollback|discard [--json]
  seqrename                 (no arguments) opens the window

Renames every PATH, in the order given, to NAME_&lt;position&gt;&lt;its extension&gt; in its
own folder: positions count from 1, and 1 to 9 read 01 to 09 unless --no-zero.
Existing files are never replaced; swaps and cycles among the paths complete;
entries inside a renamed folder are renamed first.

  --base NAME     the base name of the new names (&quot;/&quot; names a subfolder)
  --sort name|time|taken|size
                  number the paths in this order instead of the order given:
                  name (numbers in names by value), modification time, date taken
                  (a photo&apos;s EXIF date, a video&apos;s creation time; files without
                  one go by their modification time among the others), size;
                  oldest or smallest first, equal keys in the order given
  --reverse       the other way round (newest or largest first); alone: the
                  order given, last path first
  --no-zero       write 1 to 9 without a leading 0
  -               read the paths from standard input, one a line
  -0, --null      with -: the paths are separated by NUL bytes (find -print0)
  --dry-run       print every old and new name and every problem; touch nothing
  --yes           when some entries have problems, rename the rest and skip them
                  (without it nothing is renamed)
  --json          print one JSON object with every entry&apos;s paths and outcome
  --undo          take back the last batch (of the window or the command line)
  --recover finish|rollback
                  complete or take back a batch that was interrupted
  --recover discard
                  remove an unreadable journal (touches no file)
  -h, --help      show this help;  --version  show the version

Exit status: 0 every entry renamed; 1 some skipped or failed; 2 bad arguments;
3 an interrupted batch waits for --recover.
</source>
        <translation>用法：
  seqrename --base NAME [--sort KEY] [--reverse] [--no-zero] [--dry-run] [--yes]
            [--json] [--] PATH...
  seqrename --base NAME [-0] [options] -
  seqrename --undo [--dry-run] [--yes] [--json]
  seqrename --recover finish|rollback|discard [--json]
  seqrename                 （不带参数）打开窗口

按给出的顺序，把每个 PATH 在它自己的文件夹中改名为 NAME_&lt;位置&gt;&lt;它的扩展名&gt;：
位置从 1 开始计数，除非给出 --no-zero，1 到 9 写作 01 到 09。
绝不覆盖已有文件；路径之间的互换和循环都能完成；
改名的文件夹中的条目先改名。

  --base NAME     新名称的基础名称（“/”表示子文件夹）
  --sort name|time|taken|size
                  按此顺序而不是给出的顺序编号：
                  name 名称（名称中的数字按数值），time 修改时间，taken 拍摄时间
                  （照片的 EXIF 日期、视频的创建时间；没有的文件按修改时间
                  排在其他文件之间），size 大小；
                  最早或最小的在前，键相同的保持给出的顺序
  --reverse       顺序反过来（最新或最大的在前）；单独使用：
                  按给出的顺序从最后一个路径开始
  --no-zero       1 到 9 前面不加 0
  -               从标准输入读取路径，每行一个
  -0, --null      与 - 一起使用：路径以 NUL 字节分隔（find -print0）
  --dry-run       列出每个原名和新名以及每个问题；不动任何文件
  --yes           部分条目有问题时，为其余条目改名并跳过这些条目
                  （不加它则什么都不改）
  --json          输出一个 JSON 对象，含每个条目的路径和结果
  --undo          撤回上一批改名（无论由窗口还是命令行进行）
  --recover finish|rollback
                  完成或撤回被中断的一批改名
  --recover discard
                  删除无法读取的日志（不动任何文件）
  -h, --help      显示本帮助；  --version  显示版本

退出状态：0 所有条目均已改名；1 部分条目被跳过或失败；2 参数错误；
3 有被中断的一批改名等待 --recover。
</translation>
    </message>
    <message>
        <source>sort</source>
        <translation>排序</translation>
    </message>
    <message numerus="yes">
        <source>Entries without a date taken, sorted by their modification time among the others: %n.</source>
        <translation>
            <numerusform>没有拍摄时间、按修改时间排在其他文件之间的条目：%n 个。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>filelistintake</name>
    <message>
        <source>The list holds at most %1 entries. %2 dropped path(s) were not added.</source>
        <translation>列表最多容纳 %1 个条目，拖入的路径中有 %2 个未添加。</translation>
    </message>
</context>
<context>
    <name>order</name>
    <message>
        <source>No date taken in its metadata.</source>
        <translation>元数据中没有拍摄时间。</translation>
    </message>
    <message>
        <source>Its date taken is not a date: &quot;%1&quot;.</source>
        <translation>它的拍摄时间不是日期：“%1”。</translation>
    </message>
    <message>
        <source>Its metadata is damaged and was skipped.</source>
        <translation>它的元数据已损坏，已跳过。</translation>
    </message>
    <message>
        <source>Its movie header is damaged and was skipped.</source>
        <translation>它的影片头已损坏，已跳过。</translation>
    </message>
    <message>
        <source>Not a photo or video whose date taken can be read.</source>
        <translation>不是能读出拍摄时间的照片或视频。</translation>
    </message>
    <message>
        <source>Not a file: it has no size of its own.</source>
        <translation>不是文件：它没有自己的大小。</translation>
    </message>
    <message>
        <source>Not a file: it has no date taken.</source>
        <translation>不是文件：它没有拍摄时间。</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>无法读取：%1。</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>Sorted by its modification time.</source>
        <translation>按修改时间排序。</translation>
    </message>
    <message>
        <source>Sorted last.</source>
        <translation>排在最后。</translation>
    </message>
</context>
</TS>
