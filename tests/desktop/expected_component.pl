#!/usr/bin/perl
# Writes the files a template should generate, worked out apart from the program: the
# template's File lines are read from the catalogue, every %%name%%, %%upper(name)%% and
# %%lower(name)%% is replaced from the environment (SYM_name), and every line keeps the
# end its template has.
#
#   expected_component.pl CATALOGUE TEMPLATE_KEYWORD OUTPUT_DIR
use strict;
use warnings;

my ($catalogue, $keyword, $output) = @ARGV;
die "usage: $0 CATALOGUE TEMPLATE_KEYWORD OUTPUT_DIR\n" unless defined $output;
(my $base = $catalogue) =~ s{[^/]*$}{};

my %symbol = map { /^SYM_(\w+)$/ ? ($1 => $ENV{$_}) : () } keys %ENV;

# Markers never span a line; a symbol without a value gives nothing.
sub expand_line {
    my ($line) = @_;
    $line =~ s{%%(.*?)%%}{
        my $marker = $1;
        my $value = $marker =~ /^(upper|lower)\((\w+)\)$/ ? ($symbol{$2} // '') : ($symbol{$marker} // '');
        $marker =~ /^upper\(/ ? ($value =~ tr/a-z/A-Z/r) : $marker =~ /^lower\(/ ? ($value =~ tr/A-Z/a-z/r) : $value
    }ge;
    return $line;
}

sub read_bytes {
    my ($path) = @_;
    open my $in, '<:raw', $path or die "$path: $!\n";
    local $/;
    return scalar <$in>;
}

my @files;
my $inside = 0;
for my $line (split /\n/, read_bytes($catalogue)) {
    $line =~ s/\r$//;
    if ($line =~ /^Template:\s*(.*?)\s*$/) { $inside = $1 eq $keyword; next }
    next unless $inside;
    $symbol{parentname} = $1 if $line =~ /^ParentClass:\s*(.*?)\s*$/;
    $symbol{parentfilename} = $1 if $line =~ /^ParentFileName:\s*(.*?)\s*$/;
    push @files, [$1, $2] if $line =~ /^File:\s*(\S+)\s+(\S+)\s*$/;
}
die "no File lines for template $keyword in $catalogue\n" unless @files;

mkdir $output;
for my $file (@files) {
    my ($source, $target) = @$file;
    $source =~ tr{\\}{/};
    $target = expand_line($target) =~ tr{\\}{/}r;
    # Line ends (LF or CRLF) are split off whole, so no marker reaches across one.
    my $text = join '', map { /^\r?\n$/ ? $_ : expand_line($_) } split /(\r?\n)/, read_bytes($base . $source);
    open my $out, '>:raw', "$output/$target" or die "$output/$target: $!\n";
    print {$out} $text;
    close $out or die "$output/$target: $!\n";
    print "$target\n";
}
