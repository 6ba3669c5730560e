# Sourced by the benchmark scripts: make_template_workspace DIR MIB lays out DIR/install
# with big.tpl (MIB MiB of lines of about 60 bytes, one marker each, a quarter of them
# upper-case ones) and a QUORVEL.DAT whose template 0 ("big") expands it, plus an empty
# profile DIR/profile.ini and an output folder DIR/out.
make_template_workspace() {
  local work=$1 mib=$2
  mkdir -p "$work/install" "$work/out"
  printf '[Quorvel]\n' >"$work/profile.ini"
  perl -e '
    my @names = qw(partname filename category kind displayname author company years parentname parentfilename);
    my $filler = "    int value = compute(left, right) + offset; // some words here ";
    my ($size, $i) = (0, 0);
    while ($size < $ARGV[0] * 1024 * 1024) {
      my $name = $names[$i % @names];
      my $marker = ($i % 4 == 3) ? "%%upper($name)%%" : "%%$name%%";
      my $line = substr($filler, 0, 36 + ($i * 7) % 20) . $marker . "\n";
      print $line;
      $size += length $line;
      ++$i;
    }' "$mib" >"$work/install/big.tpl"
  printf 'ToolName: Dravon Quorvel\r\nFileType: Template Definition File\r\nVersion: 0 6 0\r\n' >"$work/install/QUORVEL.DAT"
  printf 'Template: big\r\nDescription: Big\r\nFile: big.tpl %%%%filename%%%%.out\r\n' >>"$work/install/QUORVEL.DAT"
}
