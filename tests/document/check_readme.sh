#!/usr/bin/env bash
# The help page beside the program: well-formed markup, its pictures beside
# it, and a word on every control and command of the window.
#   check_readme.sh FOLDER_OF_THE_PROGRAM
set -euo pipefail
folder=$1
page="$folder/readme.html"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$page" ] || fail "no readme.html beside the program in $folder"
if command -v xmllint >/dev/null; then
  xmllint --noout "$page" || fail "readme.html is not well-formed"
fi
grep -q '<meta charset="utf-8"' "$page" || fail "readme.html names no character set"

grep -o '<img [^>]*src="[^"]*"' "$page" | sed 's/.*src="//; s/"$//' | while read -r picture; do
  [ -s "$folder/$picture" ] || fail "picture $picture is not beside readme.html"
done

words=(
  入力場所 出力場所 プレビュー リンク URL 開始色 終了色 文字修飾設定 無し 太字 斜体 下線 取消
  背景色設定 背景色有り 通常背景 反転背景
  新規保存 上書保存 終了 切り取り 改行切取 コピー 貼り付け 削除 ヘルプ バージョン
  "font タグ" "span タグ" BBCode MiniMessage "Minecraft の &amp;#RRGGBB" 空白に色を付けない
  同じ色の隣をまとめる "<kbd>Alt</kbd>+<kbd>O</kbd>" グラデーション… 色の入れ替え
  "ＨＰのタイトル名は？" "プレビューできません！" "ヘルプファイルがありません！" Shift_JIS
)
for word in "${words[@]}"; do
  grep -qF -- "$word" "$page" || fail "readme.html says nothing of $word"
done
for key in N S Q X B C V D P K E H; do
  grep -qF "<kbd>$key</kbd>" "$page" || fail "readme.html does not name Ctrl+$key"
done
# On Linux the input method's state is the user's: the page may not promise
# that Japanese input starts switched on, and says what the link box does.
grep -qF 'オンの状態で始まります' "$page" && fail "readme.html says Japanese input starts switched on"
grep -qF '入力メソッド' "$page" || fail "readme.html says nothing of the input method"
grep -qF 'ここでは日本語入力が働かず' "$page" || fail "readme.html does not say the link box takes keys as typed"
echo "ok: readme.html"
